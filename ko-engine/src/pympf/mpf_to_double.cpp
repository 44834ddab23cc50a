#include "pympf/mpf_to_double.h"

#include <cmath>

#include "pympf/mpfr_access.h"

namespace ko::mpf {

double mpf_to_f64(const MpfNumber& n) {
    if (n.is_nan()) return std::nan("");
    if (n.is_zero()) return 0.0;
    if (n.is_inf()) return n.sign_bit() ? -HUGE_VAL : HUGE_VAL;
    // Two roundings on purpose: to 53 bits first, then onto the double's grid,
    // which only differs from one rounding in the subnormal range.
    mpfr_t q;
    mpfr_init2(q, 53);
    mpfr_set(q, raw(n), MPFR_RNDN);
    mpfr_exp_t e = 0;
    const double mantissa = mpfr_get_d_2exp(&e, q, MPFR_RNDN);  // exact: 53 bits
    mpfr_clear(q);
    // Far outside the double range the scaling saturates the same way.
    constexpr mpfr_exp_t SATURATE = 4096;
    const mpfr_exp_t scale = e > SATURATE ? SATURATE : (e < -SATURATE ? -SATURATE : e);
    return std::ldexp(mantissa, static_cast<int>(scale));
}

}  // namespace ko::mpf
