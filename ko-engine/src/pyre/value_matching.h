// Matching, splitting and substitution with runtime values as results: the
// value-level faces of matching.h and split_sub.h. Subjects are UTF-8 texts
// (the bytes of str values); positions count characters.
#pragma once

#include <cstdint>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"
#include "pyre/compiled_pattern.h"
#include "pyre/matching.h"

namespace ko::pyre {

// re_dispatch: a new re.Match value, or None when there is no match (or the
// match found from a position above 0 does not start there). An engine
// failure is Other "re.error: {}".
[[nodiscard]] py::RuntimeResult re_dispatch_value(const CompiledPattern& pattern,
                                                  MatchMethod method, std::string_view subject,
                                                  std::int64_t start_position);

// re_split: a new list of the pieces between the matches as str values, each
// followed by its groups' texts (None for a group that took no part). At most
// `maxsplit` matches are used when it is 1 or more. Engine failure: Other.
[[nodiscard]] py::RuntimeResult re_split_value(const CompiledPattern& pattern,
                                               std::string_view subject, std::int64_t maxsplit);

// re_sub: a new str with every match replaced. With no match the subject comes
// back and the replacement is not looked at. A str replacement is a template
// (replacement_template.h, its failures as Other); a function is called with a
// new re.Match value for each match, in order, its failure returned unchanged
// and its result turned into text by value_to_text; any other kind is Type
// "repl must be a str or a function".
[[nodiscard]] py::RuntimeResult re_sub_value(const CompiledPattern& pattern,
                                             const py::RuntimeValue& replacement,
                                             std::string_view subject);

}  // namespace ko::pyre
