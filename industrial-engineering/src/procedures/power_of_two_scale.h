// Linear formulas (sums, means, weighted means, smoothing recursions, least
// squares) give the answer scaled by 2^k when their inputs are scaled by 2^k:
// a power of two scales every double step exactly while the step stays in the
// normal range. A body whose steps leave that range takes them again on inputs
// brought near 1 and scales its outputs back, so the answer is what its steps
// give with an unbounded exponent, rounded once more only where it falls below
// the normal range.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>

#include "procedures/val.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

// The binary exponent of the largest magnitude among the values (2^-k brings
// it to [1, 2)); 0 when every value is 0.
[[nodiscard]] int magnitude_exponent(std::span<const double> values);
// The same over the floats of a validated list (0 for anything else).
[[nodiscard]] int magnitude_exponent(const Val& floats);
// The same over a validated list and validated numbers (floats or ints) beside it.
[[nodiscard]] int magnitude_exponent(const Val& floats, std::initializer_list<const Val*> numbers);

// magnitude_exponent(values) when 2^-k leaves every non-zero value a normal
// double (the values then span less than the normal range); nothing otherwise.
[[nodiscard]] std::optional<int> normalising_exponent(std::span<const double> values);

// The floats of a validated list, each times 2^-k (exact wherever the result
// stays normal).
[[nodiscard]] Val scaled_down(const Val& floats, int k);

// A float or int times 2^k, as a float (k = 0 leaves it as it is); any other
// value or a failure as it is.
[[nodiscard]] Val scaled_up(const Val& v, int k);

// sum(x_i * w_i for the pairs of two validated lists of floats) / total, the
// division true: each product is taken on its factors' mantissas and scaled
// by 2^-k, k the exponent of the largest product, and total by its own
// exponent, so that no product, sum or quotient leaves the normal range on
// the way. Every product is rounded once, as the double product is, and keeps
// its bits unless it lies 2^1022 below the largest; only the final scaling
// back may fall below the normal range or pass the largest double.
[[nodiscard]] Val scaled_weighted_mean(const Val& xs, const Val& ws, const Val& total);

}  // namespace ie::procedures
