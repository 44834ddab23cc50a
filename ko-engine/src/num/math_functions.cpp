/*
 * Turns a function's name into an enumerator, tells what that enumerator's double result stands
 * for, and applies the function to a double, giving a value or a MathError. Limits on the argument
 * are tested before the call; exp, expm1, sinh and cosh are computed first and judged by their
 * result. Truth values and rounded integers also travel as doubles, so a caller needs
 * math_result_kind to read the result properly. The name table is constant, and the three lookups
 * and the application share no state that changes.
 */
#include "num/math_functions.h"

#include <array>
#include <cmath>
#include <utility>

#include "num/float_kernels.h"
#include "num/gamma.h"
#include "num/hyperbolic_kernels.h"
#include "num/log_f64.h"

namespace ko::num {

namespace {

constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;  // pi / 180
constexpr double RADIANS_TO_DEGREES = 57.29577951308232;     // 180 / pi

// Both lookups scan this one table, so names and enumerators agree in both directions. A new
// enumerator needs its own row and a larger size. If only the size grew, the spare entry would
// pair an empty name with Exp, the enumerator of value 0, and an empty name would then be found.
constexpr std::array<std::pair<std::string_view, MathFunction>, 32> NAMES = {{
    {"exp", MathFunction::Exp},           {"expm1", MathFunction::Expm1},
    {"sinh", MathFunction::Sinh},         {"cosh", MathFunction::Cosh},
    {"tanh", MathFunction::Tanh},         {"log", MathFunction::Log},
    {"log2", MathFunction::Log2},         {"log10", MathFunction::Log10},
    {"log1p", MathFunction::Log1p},       {"sqrt", MathFunction::Sqrt},
    {"sin", MathFunction::Sin},           {"cos", MathFunction::Cos},
    {"tan", MathFunction::Tan},           {"asin", MathFunction::Asin},
    {"acos", MathFunction::Acos},         {"atan", MathFunction::Atan},
    {"asinh", MathFunction::Asinh},       {"erf", MathFunction::Erf},
    {"erfc", MathFunction::Erfc},         {"acosh", MathFunction::Acosh},
    {"atanh", MathFunction::Atanh},       {"fabs", MathFunction::Fabs},
    {"radians", MathFunction::Radians},   {"degrees", MathFunction::Degrees},
    {"isnan", MathFunction::IsNan},       {"isinf", MathFunction::IsInf},
    {"isfinite", MathFunction::IsFinite}, {"floor", MathFunction::Floor},
    {"ceil", MathFunction::Ceil},         {"trunc", MathFunction::Trunc},
    {"gamma", MathFunction::Gamma},       {"lgamma", MathFunction::Lgamma},
}};

using MathValue = std::expected<double, MathError>;

MathValue domain_error() {
    return std::unexpected(MathError::Domain);
}

// The functions that can overflow: a NaN from a finite argument is a domain
// error, an infinity from a finite argument a range error; NaN and infinite
// arguments pass through (exp(-inf) is 0.0, exp(inf) is inf).
MathValue range_checked(double x, double r) {
    // The test is on x, so an infinite result counts as overflow only when x was finite: x = 1000
    // with r = inf gives Range, while x = inf with r = inf returns inf.
    if (std::isfinite(x)) {
        if (std::isnan(r)) return domain_error();
        if (std::isinf(r)) return std::unexpected(MathError::Range);
    }
    return r;
}

// floor, ceil and trunc of a double, before it becomes an exact integer.
MathValue integer_rounding(double x, double rounded) {
    // Looking at x is enough, because floor, ceil and trunc of a finite double are finite and
    // integral. The result can lie far beyond 64 bits: floor(1e300) is 1e300.
    if (std::isnan(x)) return std::unexpected(MathError::NanToInteger);
    if (std::isinf(x)) return std::unexpected(MathError::Range);
    return rounded;
}

double truth(bool b) {
    return b ? 1.0 : 0.0;
}

}  // namespace

std::optional<MathFunction> math_function_named(std::string_view name) {
    // The match is exact and minds case, so "Exp" finds nothing.
    for (const auto& [text, f] : NAMES)
        if (text == name) return f;
    return std::nullopt;
}

std::string_view math_function_name(MathFunction f) {
    for (const auto& [text, g] : NAMES)
        if (g == f) return text;
    // Reached only by a value that is not in the table, such as one cast from an integer.
    return {};
}

MathResultKind math_result_kind(MathFunction f) {
    switch (f) {
        case MathFunction::IsNan:
        case MathFunction::IsInf:
        case MathFunction::IsFinite:
            return MathResultKind::Bool;
        case MathFunction::Floor:
        case MathFunction::Ceil:
        case MathFunction::Trunc:
            return MathResultKind::Integer;
        // A new enumerator lands here silently, so one that yields a truth value or an integer
        // must be added to the cases above.
        default:
            return MathResultKind::Float;
    }
}

std::expected<double, MathError> apply_math_function(MathFunction f, double x) {
    // There is no default case, so a compiler's switch warning can point out an enumerator that
    // has no case.
    switch (f) {
        case MathFunction::Exp:
            return range_checked(x, num::exp_kernel(x));
        case MathFunction::Expm1:
            return range_checked(x, expm1_kernel(x));
        case MathFunction::Sinh:
            return range_checked(x, sinh_kernel(x));
        case MathFunction::Cosh:
            return range_checked(x, cosh_kernel(x));
        case MathFunction::Tanh:
            // tanh stays within -1 and 1, so it cannot overflow and needs no range check.
            return tanh_kernel(x);

        // "x <= 0" is false for NaN, which goes through and gives NaN.
        case MathFunction::Log:
            // Zero of either sign is refused with the negatives, as the logarithm has a pole
            // there.
            if (x <= 0.0) return domain_error();
            return num::log_kernel(x);
        case MathFunction::Log2:
            if (x <= 0.0) return domain_error();
            return log2_accurate(x);
        case MathFunction::Log10:
            if (x <= 0.0) return domain_error();
            return log10_f64(x);
        case MathFunction::Log1p:
            // log1p is log(1 + x), so the pole moves to -1: x = -1 is refused and x = -0.5 passes.
            if (x <= -1.0) return domain_error();
            return log1p_f64(x);
        case MathFunction::Sqrt:
            if (x < 0.0) return domain_error();  // -0.0 is not below 0: sqrt(-0.0) is -0.0
            return std::sqrt(x);

        case MathFunction::Sin:
            // Sine has no limit at infinity. The test comes first so that the caller gets Domain
            // and not the library's NaN; a NaN argument is not infinite and passes.
            if (std::isinf(x)) return domain_error();
            return std::sin(x);
        case MathFunction::Cos:
            if (std::isinf(x)) return domain_error();
            return std::cos(x);
        case MathFunction::Tan:
            if (std::isinf(x)) return domain_error();
            return std::tan(x);
        // Written so that NaN fails the test too: asin(nan) is a domain error.
        case MathFunction::Asin:
            if (!(std::fabs(x) <= 1.0)) return domain_error();
            return std::asin(x);
        case MathFunction::Acos:
            if (!(std::fabs(x) <= 1.0)) return domain_error();
            return std::acos(x);
        case MathFunction::Atan:
            return std::atan(x);
        case MathFunction::Asinh:
            return std::asinh(x);
        case MathFunction::Erf:
            return std::erf(x);
        case MathFunction::Erfc:
            return std::erfc(x);
        case MathFunction::Acosh:
            // NaN fails this comparison and passes through, unlike in asin and acos. The end point
            // is allowed: acosh(1.0) is 0.0.
            if (x < 1.0) return domain_error();
            return std::acosh(x);
        case MathFunction::Atanh:
            // Both end points are refused, because atanh is infinite at -1 and 1.
            if (std::fabs(x) >= 1.0) return domain_error();
            return std::atanh(x);

        case MathFunction::Fabs:
            return std::fabs(x);
        case MathFunction::Radians:
            return x * DEGREES_TO_RADIANS;
        case MathFunction::Degrees:
            // A large finite x can overflow here, and the infinity is returned as a value: 1e307
            // times 57.3 exceeds the largest double.
            return x * RADIANS_TO_DEGREES;

        case MathFunction::IsNan:
            return truth(std::isnan(x));
        case MathFunction::IsInf:
            return truth(std::isinf(x));
        case MathFunction::IsFinite:
            return truth(std::isfinite(x));

        case MathFunction::Floor:
            // The rounding runs before the check, which does no harm: std::floor accepts NaN and
            // infinities, and integer_rounding then refuses them by looking at x.
            return integer_rounding(x, std::floor(x));
        case MathFunction::Ceil:
            return integer_rounding(x, std::ceil(x));
        case MathFunction::Trunc:
            return integer_rounding(x, std::trunc(x));

        case MathFunction::Gamma:
            return gamma_f64(x);
        case MathFunction::Lgamma:
            return lgamma_f64(x);
    }
    return domain_error();  // unreachable: every enumerator is handled above
}

}  // namespace ko::num
