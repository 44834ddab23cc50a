// What the newsvendor and service-level bodies share: the newsvendor's price
// checks and critical ratio, the standard normal loss function, the Poisson
// probabilities of a mean, and the fill-rate equation the root finder solves.
// They compute through the runtime like the bodies, return unfinished values
// (only a body's outputs are reduced to 12 digits) and keep nothing.
#pragma once

#include <gmpxx.h>

#include "procedures/double_double.h"
#include "procedures/val.h"

namespace ie::procedures {

// The tuple (price, cost, salvage, critical ratio) of floats: price and cost
// positive, salvage only finite, then Value "the newsvendor needs salvage <
// cost < price" (equality fails too); cr = (price - cost) / (price - salvage).
[[nodiscard]] Val newsvendor_common(const Val& price, const Val& cost, const Val& salvage);

// The critical ratio of newsvendor_common's tuple as typed, and a bound on
// the distance of its float ratio from it: the prices' roundings to doubles,
// which p - c or p - v may magnify where the prices lie close.
[[nodiscard]] mpq_class typed_critical_ratio(const Val& newsvendor);
[[nodiscard]] double critical_ratio_error(const Val& newsvendor);

// The expected profit p E[sales] + v E[leftover] - c Q, with Q = E[sales] +
// E[leftover], as (p - c) E[sales] - (c - v) E[leftover]: the same number as a
// difference of two terms that are not negative, with no p E[sales] and c Q
// cancelling each other where the price lies near the cost. In double-double
// for expectations summed in it (magnitudes well inside the double range), or
// in long double, whose range holds every product of the inputs. Plain
// arithmetic, no step charged.
[[nodiscard]] long double newsvendor_profit(const Val& p, const Val& c, const Val& v,
                                            const DoubleDouble& sales, const DoubleDouble& leftover);
[[nodiscard]] long double newsvendor_profit(const Val& p, const Val& c, const Val& v,
                                            long double sales, long double leftover);

// L(z) = pdf(z) - z Q(z), Q the upper tail, in this order; nothing is
// validated (a non-number fails in the density). L(-8.0) is 8.0 to 12 digits,
// L(8.0) about 7.55e-17.
[[nodiscard]] Val normal_loss(const Val& z);

// The new list [P(0), ..., P(upto)] of a Poisson mean: exp(-mean), then each
// term the previous one times the mean, divided by the int k. One term when
// upto < 1; Type "an integer is required" when upto + 1 is not an int.
[[nodiscard]] Val poisson_probabilities(const Val& mean, const Val& upto);

// The expected shortage and leftover per unit of deviation, L(z) = pdf(z) -
// z Q(z) and z + L(z) = pdf(z) + z Phi(z), in long double: each form keeps its
// digits where the other cancels, and the tails stay in range far past the
// smallest double. Plain arithmetic, no step charged.
struct WideLoss {
    long double shortage, leftover;
};
[[nodiscard]] WideLoss wide_normal_loss(long double z);

// The function value z -> normal_loss(z) - target over a captured target, for
// solve_root; called without an argument, z is None.
[[nodiscard]] Val fill_rate_equation(const Val& target);

}  // namespace ie::procedures
