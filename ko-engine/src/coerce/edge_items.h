// Gathering the edges of an edge-list input as tuples of items, before the
// tuples are checked.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "coerce/coerce_input.h"
#include "coerce/given_value.h"

namespace ko::coerce {

using EdgeItems = std::vector<GivenValue>;

// The tuples of an edge-list text: the trimmed text cut at ";" or "," (with the
// white space after them), each non-blank piece read whole by the dash form
// "A-B 4" (also "A – B", an en dash) or else by the space form "A B 4"; the
// groups that took part (two node names, an optional weight) become Text items.
// A piece that neither form reads:
// "{symbol}: cannot read the edge {piece}; write 'A-B 4' or 'A B 4'".
// A failure of the pattern engine is a mismatch.
[[nodiscard]] std::expected<std::vector<EdgeItems>, CoerceError> edge_text_tuples(
    std::string_view text, std::string_view symbol);

}  // namespace ko::coerce
