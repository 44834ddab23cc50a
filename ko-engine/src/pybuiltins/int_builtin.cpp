/*
 * Turns a value into an integer by a route chosen from its kind. Floats, and the kinds read
 * through value_to_float, are checked for NaN and infinity, truncated, then handed to
 * int_from_float. Fractions and rational expressions are divided exactly by GMP, without passing
 * through a double. Text is trimmed, validated, stripped of underscores and then converted.
 */
#include "pybuiltins/int_builtin.h"

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "py/big_int_value.h"
#include "py/conversions.h"
#include "py/fraction_value.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "pyfmt/value_text.h"
#include "unicode/trim.h"

namespace ko::pybuiltins {

using py::ExceptionKind;
using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

// Below this magnitude a double converts to int64 directly (2^63 is about 9.223e18).
constexpr double PLAIN_CONVERSION_BOUND = 9.2e18;

// Digit strings this short always fit an int64 (19 nines do not).
constexpr std::size_t INT64_SAFE_DIGITS = 18;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// NaN and infinity are refused here because int_from_float would answer both with a different
// exception. For example, -2.7 is truncated to -2.0 and becomes -2.
RuntimeResult float_to_int(double x) {
    if (std::isnan(x))
        return py::raise(ExceptionKind::Value, "cannot convert float NaN to integer");
    if (std::isinf(x)) return py::raise(ExceptionKind::Overflow);
    return int_from_float(std::trunc(x));
}

// The body after the sign is well formed: non-empty, digits and "_" only, no
// "_" at either end, never two "_" in a row.
bool well_formed_digits(std::string_view body) {
    if (body.empty() || body.front() == '_' || body.back() == '_') return false;
    // Starting from a digit lets the first character pass the pair test. "1_0" is accepted, while
    // "1__0" fails at its second underscore.
    char previous = '0';
    for (char c : body) {
        if (!is_digit(c) && c != '_') return false;
        if (c == '_' && previous == '_') return false;
        previous = c;
    }
    return true;
}

RuntimeResult int_from_text(const RuntimeValue& text_value) {
    std::string_view body = unicode::trim_white_space(py::str_bytes(text_value));
    bool negative = false;
    // At most one sign is removed, so "+-5" leaves "-5", which the digit check rejects.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (!well_formed_digits(body)) {
        return py::raise(ExceptionKind::Value, "invalid literal for int() with base 10: " +
                                                   pyfmt::value_repr(text_value));
    }
    std::string digits;
    digits.reserve(body.size());
    for (char c : body)
        if (c != '_') digits.push_back(c);
    // Underscores are not counted but leading zeros are. The test comes before the conversion, so
    // an overlong text never reaches GMP.
    if (digits.size() > INT_TEXT_DIGITS_LIMIT) {
        return py::raise(ExceptionKind::Value,
                         "Exceeds the limit (" + std::to_string(INT_TEXT_DIGITS_LIMIT) +
                             " digits) for integer string conversion: value has " +
                             std::to_string(digits.size()) +
                             " digits; use sys.set_int_max_str_digits() to increase the limit");
    }
    // Eighteen digits give at most 999999999999999999, below 2^63 - 1, so neither the loop nor the
    // negation can overflow.
    if (digits.size() <= INT64_SAFE_DIGITS) {
        std::int64_t n = 0;
        for (char c : digits)
            n = n * 10 + (c - '0');
        return py::int_value(negative ? -n : n);
    }
    mpz_class n(digits, 10);
    if (negative) n = -n;
    return py::big_int_cap(std::move(n));
}

}  // namespace

RuntimeResult int_from_float(double x) {
    // A NaN fails this comparison too and falls through to the finite test. The bound lies below
    // 2^63, which keeps the cast defined.
    if (std::fabs(x) < PLAIN_CONVERSION_BOUND) return py::int_value(static_cast<std::int64_t>(x));
    if (!std::isfinite(x)) return py::integer_beyond_64_bits();
    // GMP cannot convert a NaN or an infinity, so the finite test has to come first.
    mpz_class n(x);  // exact: a double this large is an integer
    return py::int_value_from_big(std::move(n));
}

RuntimeResult builtin_int(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Bool:
            return py::int_value(v.as_bool() ? 1 : 0);
        case Kind::Int:
        case Kind::BigInt:
            // For a big int this adds a reference to the same immutable box; the number is not
            // copied.
            return v;
        case Kind::Float:
            return float_to_int(v.as_float());
        case Kind::Fraction: {
            const mpq_class& q = py::fraction_of(v);
            mpz_class quotient;
            // This division truncates toward zero as int() requires: -7/2 gives -3, where a floor
            // division would give -4.
            mpz_tdiv_q(quotient.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
            return py::int_value_from_big(std::move(quotient));
        }
        case Kind::Str:
            return int_from_text(v);
        case Kind::Sym:
            // A rational number is truncated exactly: 2**53 + 1 has no double.
            if (const sym::SymExpr& e = py::sym_of(v); e.is(sym::SymKind::Number)) {
                mpz_class quotient;
                mpz_tdiv_q(quotient.get_mpz_t(), e.value().get_num_mpz_t(), e.value().get_den_mpz_t());
                return py::int_value_from_big(std::move(quotient));
            }
            // Any other expression is evaluated as a double, like an mpf, so digits beyond double
            // precision are lost.
            [[fallthrough]];
        case Kind::Mpf: {
            auto x = py::value_to_float(v);
            if (!x) return std::unexpected(std::move(x.error()));
            return float_to_int(*x);
        }
        case Kind::None:
        case Kind::Complex:
        case Kind::List:
        case Kind::Tuple:
        case Kind::Dict:
        case Kind::Set:
        case Kind::Function:
        case Kind::Pattern:
        case Kind::Match:
        case Kind::Poly:
            return py::unsupported_operand("int");
    }
    return py::unsupported_operand("int");
}

}  // namespace ko::pybuiltins
