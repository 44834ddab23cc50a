// Conversions of values to machine numbers, as the operators, builtins and
// library modules need them. None of them consumes its argument. The exact
// conversions (to big integers and rationals) are in big_int_value.h and
// fraction_value.h.
#pragma once

#include <cstdint>
#include <optional>

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

// For indexes, counts and repetition factors: bool as 0 or 1, int as itself; a
// big int is Unsupported "an integer beyond 64 bits"; every other kind Type "an
// integer is required".
[[nodiscard]] Result<std::int64_t> value_to_i64(const RuntimeValue& v);

// The nearest double: bool, int, float; big int (Overflow when it is beyond the
// double range); Fraction (an infinity beyond the range); a symbolic expression's
// numeric value (Type "Cannot convert expression to float" when it has none); an
// mpf rounded; every other kind, complex included, Type "a number is required".
[[nodiscard]] Result<double> value_to_float(const RuntimeValue& v);

// A complex's parts; (value_to_float, 0.0) for bool, int, big int, float,
// Fraction, mpf and symbolic expressions whose conversion succeeds; nothing
// otherwise (the conversion's error is dropped).
[[nodiscard]] std::optional<Complex> value_to_complex(const RuntimeValue& v);

}  // namespace ko::py
