#include "py/big_int_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ko::py {

std::uint64_t bit_length(const mpz_class& n) {
    if (sgn(n) == 0) return 0;  // mpz_sizeinbase says 1 for zero
    return mpz_sizeinbase(n.get_mpz_t(), 2);
}

RuntimeValue int_value_from_big(mpz_class n) {
    // long is 64 bits on the platforms we build for; mpz_fits_slong_p covers
    // exactly [-2^63, 2^63 - 1].
    static_assert(sizeof(long) == sizeof(std::int64_t));
    if (mpz_fits_slong_p(n.get_mpz_t())) return int_value(mpz_get_si(n.get_mpz_t()));
    auto* box = new BigIntBox;
    box->value = std::move(n);
    return RuntimeValue::adopt_box(Kind::BigInt, box);
}

RuntimeResult big_int_cap(mpz_class n) {
    if (bit_length(n) > BIG_INT_BITS_LIMIT) return integer_beyond_64_bits();
    return int_value_from_big(std::move(n));
}

Result<std::int64_t> big_to_i64(const mpz_class& n) {
    if (!mpz_fits_slong_p(n.get_mpz_t())) return integer_beyond_64_bits();
    return mpz_get_si(n.get_mpz_t());
}

std::optional<mpz_class> value_to_big_int(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Bool:
            return mpz_class(v.as_bool() ? 1 : 0);
        case Kind::Int:
            return mpz_class(static_cast<long>(v.as_int()));
        case Kind::BigInt:
            return big_int_of(v);
        default:
            return std::nullopt;
    }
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

Result<double> big_to_double(const mpz_class& n) {
    const double d = nearest_double(n, mpz_class(1));
    if (std::isinf(d)) return raise(ExceptionKind::Overflow);
    return d;
}

RuntimeValue big_int_add(const mpz_class& a, const mpz_class& b) {
    return int_value_from_big(a + b);
}

RuntimeValue big_int_sub(const mpz_class& a, const mpz_class& b) {
    return int_value_from_big(a - b);
}

RuntimeResult big_int_mul(const mpz_class& a, const mpz_class& b) {
    // A product of a k-bit and an m-bit integer has at least k + m - 1 bits:
    // refuse before GMP allocates a result that the cap would throw away.
    const std::uint64_t ka = bit_length(a);
    const std::uint64_t kb = bit_length(b);
    if (ka != 0 && kb != 0 && ka + kb - 1 > BIG_INT_BITS_LIMIT) return integer_beyond_64_bits();
    return big_int_cap(a * b);
}

RuntimeResult big_int_floordiv(const mpz_class& a, const mpz_class& b) {
    if (sgn(b) == 0) return raise(ExceptionKind::ZeroDivision);
    mpz_class q;
    mpz_fdiv_q(q.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return int_value_from_big(std::move(q));
}

RuntimeResult big_int_truediv(const mpz_class& a, const mpz_class& b) {
    if (sgn(b) == 0) return raise(ExceptionKind::ZeroDivision);
    const double d = sgn(b) < 0 ? nearest_double(-a, -b) : nearest_double(a, b);
    if (std::isinf(d)) return raise(ExceptionKind::Overflow);
    return float_value(d);
}

RuntimeValue big_int_neg(const mpz_class& a) {
    return int_value_from_big(-a);
}

RuntimeValue big_int_abs(const mpz_class& a) {
    return int_value_from_big(abs(a));
}

RuntimeResult big_int_pow(const mpz_class& n, std::uint64_t e) {
    // The result has more than (k - 1) * e bits; the test is made in 128 bits
    // so that it cannot overflow.
    const std::uint64_t k = bit_length(n);
    if (k > 0) {
        const unsigned __int128 size = static_cast<unsigned __int128>(k - 1) * e;
        if (size > BIG_INT_BITS_LIMIT) return integer_beyond_64_bits();
    }
    if (e == 0) return int_value(1);
    mpz_class result;
    // e is small here unless |n| <= 1, which gives 0, 1 or -1 at once.
    if (k <= 1) {
        const bool negative = sgn(n) < 0 && (e & 1) != 0;
        return int_value(k == 0 ? 0 : (negative ? -1 : 1));
    }
    mpz_pow_ui(result.get_mpz_t(), n.get_mpz_t(), static_cast<unsigned long>(e));
    return int_value_from_big(std::move(result));
}

}  // namespace ko::py
