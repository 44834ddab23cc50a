#include "num/big_int_bits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ko::num {

std::uint64_t bit_length(const mpz_class& n) {
    if (sgn(n) == 0) return 0;  // mpz_sizeinbase says 1 for zero
    return mpz_sizeinbase(n.get_mpz_t(), 2);
}

bool power_fits(const mpz_class& n, std::uint64_t e) {
    const std::uint64_t k = bit_length(n);
    return k == 0 || static_cast<unsigned __int128>(k - 1) * e <= BIG_INT_BITS_LIMIT;
}

double nearest_double(const mpz_class& num, const mpz_class& den) {
    const int sign = sgn(num);
    if (sign == 0) return 0.0;
    const mpz_class n = abs(num);
    const auto a = static_cast<std::int64_t>(bit_length(n));
    const auto b = static_cast<std::int64_t>(bit_length(den));
    // 2^(a-1) <= n < 2^a and 2^(b-1) <= den < 2^b, so the quotient v lies in
    // (2^(a-b-1), 2^(a-b+1)): settle the far ends before any shift.
    const double signed_inf = sign < 0 ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
    const double signed_zero = sign < 0 ? -0.0 : 0.0;
    if (a - b - 1 >= 1024) return signed_inf;    // v > 2^1024
    if (a - b + 1 <= -1075) return signed_zero;  // v < 2^-1075, below half the least subnormal

    // E with 2^E <= v < 2^(E+1): a - b, or one less.
    std::int64_t e = a - b;
    {
        const bool at_least = e >= 0 ? n >= (den << static_cast<mp_bitcnt_t>(e))
                                     : (n << static_cast<mp_bitcnt_t>(-e)) >= den;
        if (!at_least) --e;
    }
    if (e >= 1024) return signed_inf;
    if (e <= -1076) return signed_zero;

    // u: the exponent of the result's last bit, 53 bits below the top for a
    // normal result, pinned at 2^-1074 for a subnormal one. Take the quotient
    // with two more bits and a sticky bit, then round half to even by hand.
    const std::int64_t u = std::max<std::int64_t>(e - 52, -1074);
    const std::int64_t shift = 2 - u;
    mpz_class q;
    mpz_class r;
    if (shift >= 0) {
        const mpz_class scaled = n << static_cast<mp_bitcnt_t>(shift);
        mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(), den.get_mpz_t());
    } else {
        const mpz_class scaled = den << static_cast<mp_bitcnt_t>(-shift);
        mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), n.get_mpz_t(), scaled.get_mpz_t());
    }
    std::uint64_t bits = mpz_get_ui(q.get_mpz_t());  // below 2^55
    const bool guard = (bits >> 1) & 1;
    const bool sticky = (bits & 1) != 0 || sgn(r) != 0;
    bits >>= 2;
    if (guard && (sticky || (bits & 1) != 0)) ++bits;
    // bits <= 2^53, so the scaling is exact (or overflows to infinity when the
    // rounding carried past the largest double).
    const double magnitude = std::ldexp(static_cast<double>(bits), static_cast<int>(u));
    return sign < 0 ? -magnitude : magnitude;
}

}  // namespace ko::num
