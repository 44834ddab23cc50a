#include "procedures/facility_location/center_of_gravity.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "procedures/exact_sums.h"
#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// [v_i * w_i for v_i, w_i in zip(values, w)], in point order.
Val load_moments(const Val& values, const Val& w) {
    Items pairs = items(zip(values, w));
    if (!pairs) return pairs.failure();
    Val terms = empty_list();
    for (const Val& p : pairs) {
        const Val term = item(p, 0) * item(p, 1);
        if (!term) return term;
        (void)append(terms, term);
    }
    return terms;
}

// Whether a float sum of the moments x_i w_i may have lost its digits to
// their cancellation (points on both sides of the origin nearly balancing):
// each moment is rounded once, so the sum's error stays below 2^-52 of the
// sum of their magnitudes, far inside twelve digits while that is less than
// 2^7 times the sum itself (taken aside, no step charged).
bool moments_cancelled(const Val& moment_sum, const FloatList& xs, const FloatList& ws) {
    constexpr double ROOM = 0x1p7;
    if (!is_float(moment_sum)) return false;
    double magnitudes = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i)
        magnitudes += std::fabs(xs[i] * ws[i]);
    return std::isfinite(magnitudes) &&
           magnitudes > ROOM * std::fabs(moment_sum.value().as_float());
}

// The centre along one axis: the double road's weighted mean, or where its
// moments cancel, the exact weighted mean of the doubles rounded once.
Val centre_along(const Val& road, const Val& moment_sum, const Val& values, const Val& w) {
    const std::optional<FloatList> xs = FloatList::read(values);
    const std::optional<FloatList> ws = FloatList::read(w);
    if (!road || !xs || !ws || !moments_cancelled(moment_sum, *xs, *ws)) return road;
    return Val(rounded(weighted_mean(xs->values(), ws->values())));
}

}  // namespace

DemandPoints check_points_weights(InputChecks& check, const Val& x, const Val& y,
                                  const Val& weights) {
    DemandPoints points{check.list("x", x, 1, MAX_DEMAND_POINTS, false, false),
                        check.list("y", y, 1, MAX_DEMAND_POINTS, false, false),
                        check.list("weights", weights, 1, MAX_DEMAND_POINTS, false, true)};
    if (check.failed()) return points;
    const auto& [xs, ys, ws] = points;
    // len(x) == len(y) and len(y) == len(weights)
    const Val x_and_y = eq(len(xs), len(ys));
    if (!check.require(is_true(x_and_y) ? eq(len(ys), len(ws)) : x_and_y,
                       "x, y and weights must have the same number of values"))
        return points;
    // The weights are not negative: their total is 0 only when every one is.
    (void)check.require(0 < sum(ws), "the weights must not all be 0");
    return points;
}

RuntimeResult ie_center_of_gravity(RuntimeValue x, RuntimeValue y, RuntimeValue weights) {
    InputChecks check;
    const auto [xs, ys, w] = check_points_weights(check, x, y, weights);
    if (check.failed()) return check.failure();

    const Val total = sum(w);
    const Val mx = sum(load_moments(xs, w));
    Val cx = mx / total;
    const Val my = sum(load_moments(ys, w));
    Val cy = my / total;
    // A moment or its sum past the float range, or moments of tiny factors
    // below its normal range: the centre from moments scaled by powers of two.
    if (lost_to_range({&mx, &cx}) || products_lost_below_normal_range(mx, xs, w))
        cx = scaled_weighted_mean(xs, w, total);
    else
        cx = centre_along(cx, mx, xs, w);
    if (lost_to_range({&my, &cy}) || products_lost_below_normal_range(my, ys, w))
        cy = scaled_weighted_mean(ys, w, total);
    else
        cy = centre_along(cy, my, ys, w);
    return finish({
        {"x", cx},
        {"y", cy},
        {"total_weight", total},
    });
}

}  // namespace ie::procedures
