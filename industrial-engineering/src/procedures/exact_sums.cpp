#include "procedures/exact_sums.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "num/big_int_bits.h"

namespace ie::procedures {

namespace {

// The exponent of the last bit of a non-zero x: 52 below its leading bit,
// never below that of the least subnormal.
int last_bit(double x) {
    return std::max(std::ilogb(x) - 52, -1074);
}

// |x| / 2^e as an integer, for e at most the last bit of x (x not 0).
mpz_class units_of(double x, int e) {
    const int own = last_bit(x);
    mpz_class u(std::ldexp(std::fabs(x), -own));  // a whole number below 2^53
    u <<= static_cast<unsigned>(own - e);
    return x < 0 ? mpz_class(-u) : u;
}

}  // namespace

ExactValues ExactValues::of(std::span<const double> values) {
    ExactValues exact;
    int lowest = INT_MAX;
    for (const double x : values)
        if (x != 0.0) lowest = std::min(lowest, last_bit(x));
    exact.exponent = lowest == INT_MAX ? 0 : lowest;
    exact.units.reserve(values.size());
    for (const double x : values)
        exact.units.push_back(x == 0.0 ? mpz_class(0) : units_of(x, exact.exponent));
    return exact;
}

mpz_class ExactValues::sum() const {
    mpz_class total = 0;
    for (const mpz_class& u : units)
        total += u;
    return total;
}

mpq_class weighted_mean(std::span<const double> xs, std::span<const double> ws) {
    const ExactValues x = ExactValues::of(xs);
    const ExactValues w = ExactValues::of(ws);
    mpz_class moment = 0;
    for (std::size_t i = 0; i < x.units.size(); ++i)
        moment += x.units[i] * w.units[i];
    return times_power_of_two(ratio(moment, w.sum()), x.exponent);
}

mpq_class ratio(const mpz_class& num, const mpz_class& den) {
    mpq_class q(num, den);
    q.canonicalize();
    return q;
}

mpq_class exact(double x) {
    return mpq_class(x);  // GMP takes a double exactly
}

mpq_class times_power_of_two(mpq_class u, int e) {
    if (e > 0) mpq_mul_2exp(u.get_mpq_t(), u.get_mpq_t(), static_cast<mp_bitcnt_t>(e));
    if (e < 0) mpq_div_2exp(u.get_mpq_t(), u.get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
    return u;
}

double rounded(const mpq_class& q) {
    return ko::num::nearest_double(q.get_num(), q.get_den());
}

double rounded_sqrt(const mpq_class& q) {
    // sqrt(n / d) = sqrt(n d 4^m) / (d 2^m); the integer root of n d 4^m is at
    // least 2^m, so it carries 80 bits.
    constexpr unsigned EXTRA_BITS = 80;
    if (q <= 0) return 0.0;
    mpz_class radicand = q.get_num() * q.get_den();
    radicand <<= 2 * EXTRA_BITS;
    mpz_class root;
    mpz_sqrt(root.get_mpz_t(), radicand.get_mpz_t());
    mpz_class den = q.get_den();
    den <<= EXTRA_BITS;
    return ko::num::nearest_double(root, den);
}

}  // namespace ie::procedures
