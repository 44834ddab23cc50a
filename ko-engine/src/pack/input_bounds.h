// The number fields of a declared input: its bounds and its list lengths.
#pragma once

#include <cstdint>
#include <optional>

#include "json/value.h"
#include "pack/input_spec.h"

namespace ko::pack {

// A "min" or "max" field: none unless it is a JSON number with a finite value.
// An integer literal within 64 bits keeps its decimal digits as text ("-0" gives
// "0") and takes the nearest double as value; any other number is shown by the
// runtime's float text (2.50 "2.5", 1e2 "100.0", 1e20 "1e+20").
[[nodiscard]] std::optional<InputBound> input_bound(const json::Value& field);

// A "min_length" or "max_length" field: a JSON number written as an unsigned
// integer literal within 64 bits; none for a fraction, an exponent, a minus
// sign, a larger value or any other type.
[[nodiscard]] std::optional<std::uint64_t> input_length(const json::Value& field);

}  // namespace ko::pack
