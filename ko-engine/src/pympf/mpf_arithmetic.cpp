/*
 * Computes sums, differences, products, quotients and powers of multiple-precision floats, each
 * into a fresh result of OPERATOR_BITS whatever the operands' precision. Cases that must be
 * refused are tested before MPFR is called, since MPFR itself would answer them with an infinity
 * or NaN. The power first tries repeated multiplication for moderate integral exponents and leaves
 * the rest to the general routine.
 */
#include "pympf/mpf_arithmetic.h"

#include <cmath>
#include <cstdint>

#include "pympf/mpf_constants.h"
#include "pympf/mpf_to_double.h"
#include "pympf/mpfr_access.h"

namespace ko::mpf {
namespace {

// Integral exponents at or beyond this magnitude take the general power.
constexpr double INTEGER_POWER_LIMIT = 1e9;

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

MpfNumber apply(Operation op, const MpfNumber& a, const MpfNumber& b) {
    MpfNumber r(OPERATOR_BITS);
    op(raw(r), raw(a), raw(b), MPFR_RNDN);
    return r;
}

MpfResult integer_power(const MpfNumber& a, std::int64_t n) {
    if (a.is_zero() && n < 0) return std::unexpected(MpfFault::ZeroDivision);
    // The caller keeps n below 1e9 in magnitude, so the negation cannot overflow and the value
    // fits an unsigned long of 32 bits too.
    const auto magnitude = static_cast<unsigned long>(n < 0 ? -n : n);
    MpfNumber p(OPERATOR_BITS);
    mpfr_pow_ui(raw(p), raw(a), magnitude, MPFR_RNDN);
    if (n >= 0) return p;
    MpfNumber reciprocal(OPERATOR_BITS);
    // A negative exponent rounds twice, once for the power and once here: 3 ** -2 computes 9, then
    // 1/9 to 128 bits.
    mpfr_ui_div(raw(reciprocal), 1, raw(p), MPFR_RNDN);
    return reciprocal;
}

// MPFR's own special cases for a zero base differ from the runtime's rules
// (pow(+0, NaN) is NaN there), so a zero base never reaches mpfr_pow.
MpfResult general_power(const MpfNumber& a, const MpfNumber& b) {
    // NaN is tested first because its sign bit means nothing and must not send it to the refusal
    // below.
    const bool positive_base = a.is_nan() || (!a.sign_bit() && !a.is_zero());
    if (positive_base) {
        const ConstantsInUse constants;
        return apply(mpfr_pow, a, b);
    }
    // The sign bit also catches -0 and -inf, as well as negative bases whose integral exponent is
    // too large for integer_power.
    if (a.sign_bit()) return std::unexpected(MpfFault::ComplexPower);
    // a is +0
    const bool negative_exponent = !b.is_nan() && b.sign_bit() && !b.is_zero();
    if (negative_exponent) return std::unexpected(MpfFault::ZeroDivision);
    // Reached by a positive or a NaN exponent alike, so +0 ** NaN is 0.
    return MpfNumber::from_i64(0);
}

}  // namespace

MpfNumber mpf_sum(const MpfNumber& a, const MpfNumber& b) {
    return apply(mpfr_add, a, b);
}

MpfNumber mpf_difference(const MpfNumber& a, const MpfNumber& b) {
    return apply(mpfr_sub, a, b);
}

MpfNumber mpf_product(const MpfNumber& a, const MpfNumber& b) {
    return apply(mpfr_mul, a, b);
}

MpfResult mpf_divide(const MpfNumber& a, const MpfNumber& b) {
    if (b.is_zero()) return std::unexpected(MpfFault::ZeroDivision);
    return apply(mpfr_div, a, b);
}

MpfResult mpf_pow(const MpfNumber& a, const MpfNumber& b) {
    if (b.is_integral()) {
        // Infinities and NaN are not integral and never get here. Integers below the limit are
        // exact in a double, and the cast happens only after the range check.
        const double n = mpf_to_f64(b);
        if (std::fabs(n) < INTEGER_POWER_LIMIT)
            return integer_power(a, static_cast<std::int64_t>(n));
    }
    return general_power(a, b);
}

}  // namespace ko::mpf
