#include "py/fraction_value.h"

#include <bit>
#include <cmath>

#include "py/big_int_value.h"

namespace ko::py {

RuntimeValue new_fraction_value(mpq_class q) {
    auto* box = new FractionBox;
    box->value = std::move(q);
    return RuntimeValue::adopt_box(Kind::Fraction, box);
}

std::optional<mpq_class> value_to_rational(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Bool:
            return mpq_class(v.as_bool() ? 1 : 0);
        case Kind::Int:
            return mpq_class(mpz_class(static_cast<long>(v.as_int())));
        case Kind::BigInt:
            return mpq_class(big_int_of(v));
        case Kind::Fraction:
            return fraction_of(v);
        default:
            return std::nullopt;
    }
}

Result<mpq_class> float_as_integer_ratio(double x) {
    if (std::isnan(x)) return raise(ExceptionKind::Value, "cannot convert NaN to integer ratio");
    if (std::isinf(x)) return raise(ExceptionKind::Overflow);
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;  // exponent of the significand's lowest bit (subnormals)
    if (biased != 0) {
        significand |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    mpz_class num(static_cast<unsigned long>(significand));
    if (negative) num = -num;
    if (e >= 0) return mpq_class(mpz_class(num << static_cast<mp_bitcnt_t>(e)));
    mpq_class q(num, mpz_class(1) << static_cast<mp_bitcnt_t>(-e));
    q.canonicalize();  // divides out the common power of two; 0 becomes 0/1
    return q;
}

double fraction_to_double(const mpq_class& q) {
    return nearest_double(q.get_num(), q.get_den());
}

RuntimeValue fraction_add(const mpq_class& a, const mpq_class& b) {
    return new_fraction_value(a + b);
}

RuntimeValue fraction_sub(const mpq_class& a, const mpq_class& b) {
    return new_fraction_value(a - b);
}

RuntimeValue fraction_mul(const mpq_class& a, const mpq_class& b) {
    return new_fraction_value(a * b);
}

RuntimeResult fraction_div(const mpq_class& a, const mpq_class& b) {
    if (sgn(b) == 0) return raise(ExceptionKind::ZeroDivision);
    return new_fraction_value(a / b);
}

RuntimeResult fraction_floordiv(const mpq_class& a, const mpq_class& b) {
    if (sgn(b) == 0) return raise(ExceptionKind::ZeroDivision);
    // floor((an/ad) / (bn/bd)) = floor((an*bd) / (ad*bn)); mpz_fdiv_q rounds
    // toward minus infinity whatever the divisor's sign.
    const mpz_class top = a.get_num() * b.get_den();
    const mpz_class bottom = a.get_den() * b.get_num();
    mpz_class q;
    mpz_fdiv_q(q.get_mpz_t(), top.get_mpz_t(), bottom.get_mpz_t());
    return int_value_from_big(std::move(q));
}

RuntimeValue fraction_neg(const mpq_class& a) {
    return new_fraction_value(-a);
}

RuntimeValue fraction_abs(const mpq_class& a) {
    return new_fraction_value(abs(a));
}

namespace {

constexpr std::int64_t EXACT_POWER_LIMIT = 100'000;

}  // namespace

RuntimeResult fraction_pow(const mpq_class& q, std::int64_t e) {
    if (e < -EXACT_POWER_LIMIT || e > EXACT_POWER_LIMIT) {
        return raise(ExceptionKind::Unsupported, "an exact power beyond 100000");
    }
    mpq_class base = q;
    if (e < 0) {
        if (sgn(q) == 0) return raise(ExceptionKind::ZeroDivision);
        base = 1 / q;  // canonical: the sign moves to the numerator
        e = -e;
    }
    const auto n = static_cast<std::uint64_t>(e);
    // GMP aborts the process on results it cannot hold: refuse oversized powers
    // first, as for exact integer powers.
    if (!power_fits(base.get_num(), n) || !power_fits(base.get_den(), n)) {
        return integer_beyond_64_bits();
    }
    mpq_class result;
    mpz_pow_ui(result.get_num_mpz_t(), base.get_num_mpz_t(), static_cast<unsigned long>(n));
    mpz_pow_ui(result.get_den_mpz_t(), base.get_den_mpz_t(), static_cast<unsigned long>(n));
    // Powers of coprime integers stay coprime and the denominator stays
    // positive, so the result is already in lowest terms.
    return new_fraction_value(std::move(result));
}

}  // namespace ko::py
