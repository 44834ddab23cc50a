// Numeric routines several procedure bodies share: the standard normal
// distribution, rounding up to a whole count that forgives floating-point
// noise, a bisection root finder, and the sort keys that order the positions
// of a list by its values. They compute through the runtime, so their
// arithmetic, failures and step charges are the runtime's.
//
// The per-thread constant tables of the procedures are in thread_constant.h.
#pragma once

#include <optional>

#include "procedures/val.h"

namespace ie::procedures {

// P(Z <= x): 0.5 * erfc(-x / sqrt(2.0)), in this order (two steps).
[[nodiscard]] Val normal_cdf(const Val& x);

// P(Z > x): 0.5 * erfc(x / sqrt(2.0)) (two steps).
[[nodiscard]] Val normal_upper_tail(const Val& x);

// The z with P(Z <= z) = p (no step); Value "p must be in the range 0.0 < p < 1.0"
// for p <= 0 or p >= 1.
[[nodiscard]] Val normal_quantile(const Val& p);

// The z with P(Z > z) = q for a q below the normal range of a double, which
// normal_quantile cannot take, in long double (no step): Newton steps on
// log P(Z > z) = log q from the tail's leading terms, where log P is nearly
// straight. There z lies between 37 and 70, where erfc and the density stay
// inside long double's range.
[[nodiscard]] long double far_upper_tail_quantile(long double q);

// P(lower < Z < upper) for the standard normal Z, in long double, from the
// standard scores of the bounds (an absent one unbounded) and the width
// upper - lower formed from the numbers the scores came from. Between two
// bounds it takes the difference of the two lower tails, of the two upper
// tails, or of the two erf values, whichever pair is the smaller (a quartile
// of the normal, 0.6745, divides them), so no digits cancel far out in a
// tail. Bounds so close that the width, times the middle's distance from 0
// where that is past 1, is below 1e-3 (their scores' rounding may even make
// them equal) give the density at the middle times the width, with the two
// next terms of that midpoint rule; the first term left out is below 1e-20
// of it, and past 1e-3 the subtraction cancels at most 10 bits.
[[nodiscard]] long double normal_between(std::optional<long double> lower,
                                         std::optional<long double> upper, long double width);

// The nearest integer r of x (ties to even) when |x - r| <= 1e-9 * max(1.0, |x|),
// else ceil(x); an int, a big int past 64 bits. 3.0000000001 gives 3, 3.2 gives 4.
// An x above 0 gives at least 1 (1e-11 gives 1, not 0).
// NaN: Value "cannot convert float NaN to integer"; an infinity: Overflow. Four steps.
[[nodiscard]] Val ceil_int(const Val& x);

// A root of the function value f between lo and hi by bisection with at most n
// halvings: f(lo), f(hi); lo when f(lo) == 0, hi when f(hi) == 0; Value "no
// solution in the admissible range" when both ends have the same sign (by the
// runtime's "<" against 0, so a NaN counts as non-negative); then halving until
// f(mid) == 0, the bracket cannot shrink, or n halvings are done, and the
// midpoint. Type "object is not callable" for an f that is not a function.
[[nodiscard]] Val solve_root(const Val& f, Val lo, Val hi, const Val& n);

// Sort keys over a captured list `values`, for sorted() of its positions: called
// with i they give the new tuple (-values[i], i), respectively (values[i], i), so
// positions come out largest (smallest) value first, ties by position.
[[nodiscard]] Val key_value_desc(const Val& values);
[[nodiscard]] Val key_value_asc(const Val& values);

}  // namespace ie::procedures
