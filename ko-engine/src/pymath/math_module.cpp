#include "pymath/math_module.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "num/big_int_log.h"
#include "num/comb.h"
#include "num/hypot.h"
#include "num/math_error.h"
#include "num/math_functions.h"
#include "num/ratio_rounding.h"
#include "py/big_int_value.h"
#include "py/conversions.h"
#include "py/fraction_value.h"
#include "pybuiltins/int_builtin.h"

namespace ko::pymath {

namespace {

using num::MathError;
using num::MathFunction;
using num::MathResultKind;
using py::ExceptionKind;
using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;

// A kernel's refusal as the exception Python's math module raises for it.
std::unexpected<py::RuntimeException> math_error_exception(MathError e) {
    switch (e) {
        case MathError::Domain:
            return py::raise(ExceptionKind::Value, "math domain error");
        case MathError::Range:
            return py::raise(ExceptionKind::Overflow);
        case MathError::NanToInteger:
            return py::raise(ExceptionKind::Value, "cannot convert float NaN to integer");
    }
    return py::raise(ExceptionKind::Value, "math domain error");  // unreachable
}

bool is_integer_rounding(MathFunction f) {
    return num::math_result_kind(f) == MathResultKind::Integer;
}

bool is_logarithm(MathFunction f) {
    return f == MathFunction::Log || f == MathFunction::Log2 || f == MathFunction::Log10;
}

// The big-int rules, taken before any conversion to a double: nothing when the
// argument goes the ordinary way.
std::optional<RuntimeResult> big_int_rule(std::optional<MathFunction> f, const RuntimeValue& arg) {
    if (!f) return std::nullopt;
    // floor(n) is n itself: the same box, one more reference.
    if (is_integer_rounding(*f)) return RuntimeResult(arg);
    const mpz_class& n = py::big_int_of(arg);
    // An integer past the double range still has a finite logarithm.
    if (is_logarithm(*f) && !num::has_finite_double(n)) {
        const std::expected<double, MathError> r = num::big_int_log(*f, n);
        if (!r) return RuntimeResult(math_error_exception(r.error()));
        return RuntimeResult(py::float_value(*r));
    }
    return std::nullopt;
}

// floor, ceil and trunc of a Fraction, exactly: nothing for the other names.
std::optional<RuntimeResult> fraction_rule(std::optional<MathFunction> f, const RuntimeValue& arg) {
    if (!f) return std::nullopt;
    const mpq_class& q = py::fraction_of(arg);
    std::optional<mpz_class> rounded = num::round_ratio(*f, q.get_num(), q.get_den());
    if (!rounded) return std::nullopt;
    return RuntimeResult(py::int_value_from_big(std::move(*rounded)));
}

std::unexpected<py::RuntimeException> comb_error_exception(num::CombError e) {
    switch (e) {
        case num::CombError::NegativeN:
            return py::raise(ExceptionKind::Value, "n must be a non-negative integer");
        case num::CombError::NegativeK:
            return py::raise(ExceptionKind::Value, "k must be a non-negative integer");
        case num::CombError::TooLarge:
            // The numerator would pass the exact-integer size limit.
            return py::integer_beyond_64_bits();
    }
    return py::integer_beyond_64_bits();  // unreachable
}

}  // namespace

RuntimeResult invoke_math(std::string_view name, const RuntimeValue& arg) {
    const std::optional<MathFunction> f = num::math_function_named(name);
    if (arg.is(Kind::BigInt)) {
        if (std::optional<RuntimeResult> r = big_int_rule(f, arg)) return std::move(*r);
    } else if (arg.is(Kind::Fraction)) {
        if (std::optional<RuntimeResult> r = fraction_rule(f, arg)) return std::move(*r);
    }

    // The argument is converted before the name is judged: math.hypot(None)
    // is a Type error, not an unknown function.
    const py::Result<double> x = py::value_to_float(arg);
    if (!x) return std::unexpected(x.error());
    if (!f) return py::raise(ExceptionKind::Unsupported, "math." + std::string(name));

    // floor(7) is 7 itself; a bool goes through the double and becomes an int.
    if (is_integer_rounding(*f) && arg.is(Kind::Int)) return arg;

    const std::expected<double, MathError> r = num::apply_math_function(*f, *x);
    if (!r) return math_error_exception(r.error());
    switch (num::math_result_kind(*f)) {
        case MathResultKind::Float:
            return py::float_value(*r);
        case MathResultKind::Bool:
            return py::bool_value(*r != 0.0);
        case MathResultKind::Integer:
            return pybuiltins::int_from_float(*r);  // exact for any magnitude
    }
    return py::float_value(*r);  // unreachable
}

RuntimeResult math_comb(const RuntimeValue& n, const RuntimeValue& k) {
    // bool as 0 or 1, int as itself; a big int is Unsupported "an integer beyond
    // 64 bits", any other kind Type "an integer is required"; n is judged first.
    const py::Result<std::int64_t> n64 = py::value_to_i64(n);
    if (!n64) return std::unexpected(n64.error());
    const py::Result<std::int64_t> k64 = py::value_to_i64(k);
    if (!k64) return std::unexpected(k64.error());

    auto r = num::comb_i64(*n64, *k64);
    if (!r) return comb_error_exception(r.error());
    if (const std::int64_t* small = std::get_if<std::int64_t>(&*r)) return py::int_value(*small);
    return py::big_int_cap(std::move(std::get<mpz_class>(*r)));
}

RuntimeResult math_hypot(const RuntimeValue& a, const RuntimeValue& b) {
    const py::Result<double> x = py::value_to_float(a);
    if (!x) return std::unexpected(x.error());
    const py::Result<double> y = py::value_to_float(b);
    if (!y) return std::unexpected(y.error());
    return py::float_value(num::hypot_kernel(*x, *y));
}

}  // namespace ko::pymath
