// The maths module's 32 functions of one double, chosen by name, with their
// domain and range decisions. The value-level entry point converts the argument
// to a double first (big integers and fractions have their own rules for
// log/log2/log10 and floor/ceil/trunc: big_int_log.h, ratio_rounding.h), then
// looks the name up, then applies the function.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "num/math_error.h"

namespace ko::num {

enum class MathFunction : std::uint8_t {
    Exp,
    Expm1,
    Sinh,
    Cosh,
    Tanh,
    Log,
    Log2,
    Log10,
    Log1p,
    Sqrt,
    Sin,
    Cos,
    Tan,
    Asin,
    Acos,
    Atan,
    Asinh,
    Erf,
    Erfc,
    Acosh,
    Atanh,
    Fabs,
    Radians,
    Degrees,
    IsNan,
    IsInf,
    IsFinite,
    Floor,
    Ceil,
    Trunc,
    Gamma,
    Lgamma,
};

// What the double of apply_math_function stands for.
enum class MathResultKind : std::uint8_t {
    Float,    // a float value
    Bool,     // 1.0 for True, 0.0 for False (isnan, isinf, isfinite)
    Integer,  // an integral, finite double: floor, ceil or trunc of x, to be made an exact int
};

// The function of a name ("exp", "lgamma", ...), or nothing for an unknown name.
[[nodiscard]] std::optional<MathFunction> math_function_named(std::string_view name);

// The name of a function, as math_function_named reads it.
[[nodiscard]] std::string_view math_function_name(MathFunction f);

[[nodiscard]] MathResultKind math_result_kind(MathFunction f);

// f(x), or why it has no value:
// - exp, expm1, sinh, cosh: Domain for a NaN result of a finite x, Range for an
//   infinite result of a finite x (a NaN or infinite x passes: exp(-inf) is 0.0);
// - log, log2, log10: Domain for x <= 0; log1p: x <= -1; sqrt: x < 0 (-0.0 gives -0.0);
// - sin, cos, tan: Domain for +-inf; asin, acos: Domain unless |x| <= 1 (NaN too);
//   acosh: x < 1; atanh: |x| >= 1;
// - floor, ceil, trunc: NanToInteger for NaN, Range for +-inf;
// - gamma, lgamma: as gamma_f64 and lgamma_f64;
// - tanh, atan, asinh, erf, erfc, fabs, radians, degrees, isnan, isinf, isfinite: never.
// A NaN x gives NaN wherever no rule above refuses it.
[[nodiscard]] std::expected<double, MathError> apply_math_function(MathFunction f, double x);

}  // namespace ko::num
