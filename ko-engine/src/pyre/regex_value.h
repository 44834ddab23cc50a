// re.Pattern and re.Match as runtime values: making them around the shared
// payloads of this module, reading the payloads back, and the runtime
// exception every failure of this module becomes.
//
// The value-level operations are in value_matching.h (match, search, split,
// sub on values), match_attributes.h (group, groups, start, end, span and
// subscripts) and pattern_methods.h (the methods of a compiled pattern).
#pragma once

#include <cstdint>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"
#include "pyre/compiled_pattern.h"
#include "pyre/match_data.h"
#include "pyre/re_error.h"

namespace ko::pyre {

// A new re.Pattern value sharing `pattern`. Precondition: pattern is not null.
[[nodiscard]] py::RuntimeValue new_pattern_value(PatternRef pattern);

// A new re.Match value sharing `match`. Precondition: match is not null.
[[nodiscard]] py::RuntimeValue new_match_value(MatchRef match);

// The compiled pattern of a re.Pattern value / the match of a re.Match value.
// A value of that kind without its payload is a broken invariant
// (std::logic_error).
[[nodiscard]] const CompiledPattern& pattern_of(const py::RuntimeValue& pattern);
[[nodiscard]] const MatchData& match_of(const py::RuntimeValue& match);

// The runtime exception of a failure of this module: the same kind (Index,
// Unsupported, Other) and the same message (none for Index).
[[nodiscard]] py::RuntimeException as_runtime_exception(const ReError& error);

// re.compile(pattern, flags) as a new re.Pattern value, through this thread's
// pattern cache; the failures of re_compile as runtime exceptions.
[[nodiscard]] py::RuntimeResult re_compile_value(std::string_view pattern, std::int64_t flags);

}  // namespace ko::pyre
