// The chi-square distribution with an even number 2k of degrees of freedom,
// as the MTBF confidence bounds need it: its distribution function by the
// Poisson sum, its quantile by bisection, and the equation the bisection
// solves. They compute through the runtime, so their arithmetic, failures and
// step charges are the runtime's. The quantiles of a small tail compute in
// long double and charge nothing.
#pragma once

#include <cstdint>

#include "procedures/val.h"

namespace ie::procedures {

// P(X <= x) for 2k degrees of freedom: 1 - e^(-x/2) sum_{i<k} (x/2)^i / i!,
// each term from the one before (three steps a term, one for x/2); 1.0 for
// k < 1, exactly 0.0 at x = 0. Where e^(-x/2) leaves the normal doubles (x
// above about 1416.8) the terms start from a power-of-two root of that factor
// instead, and the root's other powers are multiplied in as the terms grow,
// so a large x keeps its digits. Type "an integer is required" for a k that
// is no int.
[[nodiscard]] Val chi_square_cdf(const Val& x, const Val& k);

// The function value x -> chi_square_cdf(x, k) - p, holding k and p. Arguments
// after the first are ignored; without one, x is None and the division fails.
[[nodiscard]] Val chi_square_equation(const Val& k, const Val& p);

// The x with chi_square_cdf(x, k) = p, for p in (0, 1] and an int k >= 1: the
// bracket's top starts at 2k + 10 and doubles until the function reaches p,
// then at most 300 halvings.
[[nodiscard]] Val chi_square_quantile(const Val& p, const Val& k);

// The x at which the distribution function of 2k degrees of freedom (k >= 1)
// is p, or the x at which its upper tail is q, for a p or q at most 2^-10.
// There 1 - (Poisson sum) cancels to a few digits or none: the tail that is
// small is formed itself, from its own first term (in logarithms, so a tail
// of 1e-300 keeps its digits), and x is found by bisection in long double.
[[nodiscard]] long double chi_square_lower_quantile(long double p, std::int64_t k);
[[nodiscard]] long double chi_square_upper_quantile(long double q, std::int64_t k);

}  // namespace ie::procedures
