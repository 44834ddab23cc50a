// Running a compiled pattern over a text: match, search and fullmatch from a
// position, and the list of successive matches.
//
// Subjects are UTF-8; positions are characters. A subject that is not valid
// UTF-8 is refused before the engine sees it, with
// Other "re.error: the text is not valid UTF-8" (runtime texts are always
// valid, so only a direct caller can meet this).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pyre/compiled_pattern.h"
#include "pyre/match_data.h"
#include "pyre/match_record.h"
#include "pyre/re_error.h"

namespace ko::pyre {

enum class MatchMethod {
    Match,      // "match": a match starting at the position
    Search,     // "search": the first match at or after the position
    Fullmatch,  // "fullmatch": a match from the position to the end of the text
};

// The match of `method` in `subject` from character `start_position` (negative
// counts as 0, past the end as the end); a null MatchRef means None. From
// position 0 the anchored variants are used. From a position p > 0 the search
// is not anchored: "match" and "fullmatch" accept the first match found only
// when it starts at p, so "\A" and "^" (without M) never match there, while
// look-behind and \b see the text before p. An engine failure anywhere in
// that search is Other "re.error: {}" with the engine's description.
[[nodiscard]] ReResult<MatchRef> re_dispatch(const CompiledPattern& pattern, MatchMethod method,
                                             std::string_view subject, std::int64_t start_position);

// The successive matches of the search variant over `subject`, in text order.
// After a non-empty match the next search starts at its end; after an empty
// one, one character later; and an empty match that ends where the previous
// match ended is left out (so x* over abxd gives 0..0, 1..1, 2..3, 4..4).
// The first engine failure fails the whole call: Other "re.error: {}".
[[nodiscard]] ReResult<std::vector<MatchRecord>> collect_matches(const CompiledPattern& pattern,
                                                                 std::string_view subject);

}  // namespace ko::pyre
