// Numeric routines several procedure bodies share: the standard normal
// distribution, rounding up to a whole count that forgives floating-point
// noise, a bisection root finder, and the sort keys that order the positions
// of a list by its values. They compute through the runtime, so their
// arithmetic, failures and step charges are the runtime's.
//
// The per-thread constant tables of the procedures are in thread_constant.h.
#pragma once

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
