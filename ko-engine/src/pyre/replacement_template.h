// Replacement templates of re.sub, read once into literal text and group
// references.
//
// Syntax (a backslash followed by):
//   one or two ASCII digits   group by number; \0 is the whole match, \10 group 10
//   g<name> or g<number>      group by name, or by number (digits, optionally
//                             after one "+"); the character after the g is
//                             skipped unread and the name ends at the first ">"
//   \ a f n r t v             backslash, bell, form feed, LF, CR, tab, VT
//   any other ASCII letter    Other "re.error: bad escape \{}"
//   anything else             copied with its backslash (\& stays \&)
// A backslash that ends the template is copied.
//
// Every failure depends only on the template and the pattern, never on the
// match, so reading once gives the same first failure as reading afresh for
// every match.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pyre/compiled_pattern.h"
#include "pyre/match_record.h"
#include "pyre/re_error.h"

namespace ko::pyre {

// A piece of a read template: literal text, or a group number to insert.
using TemplatePiece = std::variant<std::string, std::size_t>;

// Reads a template for `pattern`. Failures, the first in reading order:
//   \g without a later ">"              Other "re.error: missing >"
//   \g> (no room for a name)            Other "re.error: missing group name"
//   a name the pattern does not have    Other "re.error: unknown group name '{}'"
//   a number above the group count      Other "re.error: invalid group reference {}"
//   \ and another ASCII letter          Other "re.error: bad escape \{}"
//   text that is not valid UTF-8        Other "re.error: the replacement is not valid UTF-8"
[[nodiscard]] ReResult<std::vector<TemplatePiece>> read_template(const CompiledPattern& pattern,
                                                                 std::string_view text);

// The text of group `number` of a match in `subject`; "" when the group took
// no part. A number above `group_count` is
// Other "re.error: invalid group reference {}".
[[nodiscard]] ReResult<std::string_view> template_group_text(std::size_t group_count,
                                                             const MatchRecord& record,
                                                             std::string_view subject,
                                                             std::size_t number);

// The replacement text of read pieces for one match.
[[nodiscard]] std::string expand_template(const std::vector<TemplatePiece>& pieces,
                                          const MatchRecord& record, std::string_view subject);

}  // namespace ko::pyre
