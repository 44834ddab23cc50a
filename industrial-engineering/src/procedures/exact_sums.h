// Sums, means and least squares taken exactly on the doubles given, for the
// roads of linear formulas whose inputs span more than the double range holds
// at once (a value at the largest double beside ordinary ones): no power of two
// brings all of them near 1, and what one scaling drops below the normal range
// is often all the answer is made of. Every double is a whole multiple of the
// last bit of the finest one, so sums and products are GMP integers in that
// unit, and each output is rounded once from an exact ratio.
#pragma once

#include <gmpxx.h>

#include <span>
#include <vector>

namespace ie::procedures {

// Finite doubles as integers times 2^exponent, one exponent for all.
struct ExactValues {
    std::vector<mpz_class> units;
    int exponent = 0;

    [[nodiscard]] static ExactValues of(std::span<const double> values);

    [[nodiscard]] mpz_class sum() const;
};

// sum(x_i w_i) / sum(w_i) exactly, the lists of one length and the weights'
// sum not 0.
[[nodiscard]] mpq_class weighted_mean(std::span<const double> xs, std::span<const double> ws);

// num / den exactly (den not 0).
[[nodiscard]] mpq_class ratio(const mpz_class& num, const mpz_class& den);

// A double exactly.
[[nodiscard]] mpq_class exact(double x);

// u times 2^e exactly.
[[nodiscard]] mpq_class times_power_of_two(mpq_class u, int e);

// The double nearest q (ties to even): infinite past the largest double,
// subnormal or 0 below the normal range.
[[nodiscard]] double rounded(const mpq_class& q);

// The double nearest sqrt(q) for q >= 0, from its root to 80 bits.
[[nodiscard]] double rounded_sqrt(const mpq_class& q);

}  // namespace ie::procedures
