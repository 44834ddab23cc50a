#include "py/big_int_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ko::py {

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
