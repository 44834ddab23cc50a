#include "num/big_int_log.h"

#include <cmath>
#include <cstdint>

#include "num/big_int_bits.h"
#include "num/float_kernels.h"
#include "num/log_f64.h"

namespace ko::num {

static_assert(sizeof(mp_limb_t) == sizeof(std::uint64_t), "64-bit GMP limbs expected");

namespace {

// log10(2) as the nearest double.
constexpr double LOG10_2 = 0.3010299956639812;

// The leading 64 bits of |n| (n != 0), with every lower bit folded into the
// lowest one ("round to odd"): converting this to a double rounds exactly as
// converting |n| would, because 64 bits leave more than one guard bit below
// the 53 kept.
std::uint64_t leading_bits_round_to_odd(const mpz_class& n, std::size_t bit_len) {
    if (bit_len <= 64) return mpz_getlimbn(n.get_mpz_t(), 0);  // 64-bit limbs: |n| itself
    mpz_class top;
    mpz_tdiv_q_2exp(top.get_mpz_t(), n.get_mpz_t(), bit_len - 64);
    std::uint64_t bits = mpz_getlimbn(top.get_mpz_t(), 0);
    if (mpz_scan1(n.get_mpz_t(), 0) < bit_len - 64) bits |= 1;  // some lower bit is set
    return bits;
}

// |n| / 2^bit_len (n != 0) correctly rounded: a double in [0.5, 1].
double scaled_mantissa(const mpz_class& n, std::size_t bit_len) {
    const double top = static_cast<double>(leading_bits_round_to_odd(n, bit_len));
    return std::ldexp(top, -static_cast<int>(bit_len < 64 ? bit_len : 64));
}

}  // namespace

bool has_finite_double(const mpz_class& n) {
    const std::size_t k = bit_length(n);
    if (k <= 1023) return true;
    if (k > 1024) return false;
    // 2^1023 <= |n| < 2^1024: finite unless the mantissa rounds up to 1.0.
    return scaled_mantissa(n, k) < 1.0;
}

std::expected<double, MathError> big_int_log(MathFunction f, const mpz_class& n) {
    if (sgn(n) <= 0) return std::unexpected(MathError::Domain);
    std::size_t k = bit_length(n);
    double m = scaled_mantissa(n, k);
    if (m == 1.0) {
        m = 0.5;
        ++k;
    }
    const double dk = static_cast<double>(k);
    switch (f) {
        case MathFunction::Log2:
            return log2_accurate(m) + dk * 1.0;
        case MathFunction::Log10:
            return log10_f64(m) + dk * LOG10_2;
        default:
            return num::log_kernel(m) + dk * num::log_kernel(2.0);
    }
}

}  // namespace ko::num
