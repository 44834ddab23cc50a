#include "procedures/facility_location/weber_location.h"

#include <cmath>
#include <cstddef>
#include <expected>
#include <optional>
#include <stdexcept>
#include <vector>

#include "procedures/facility_location/center_of_gravity.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "py/exception.h"
#include "py/list_value.h"

// The two quadratic searches and the iteration run on the doubles of the
// validated lists (FloatSteps): the same floats, the same steps and the same
// first failure as runtime operators on the list items, at a small part of the
// cost, which decides the answer time for thousands of points.

namespace ie::procedures {

namespace {

using ko::py::ExceptionKind;

struct Point {
    double x;
    double y;
};

FloatList floats_of(const Val& validated) {
    std::optional<FloatList> values = FloatList::read(validated);
    if (!values) throw std::logic_error("a validated list holds floats only");
    return std::move(*values);
}

// Exact equality, no tolerance: a repeated point is refused wherever it is.
bool all_distinct(const FloatList& x, const FloatList& y) {
    for (std::size_t i = 1; i < x.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (x[i] == x[j] && y[i] == y[j]) return false;
    return true;
}

// Whether the facility belongs exactly at demand point i: the resultant of the
// unit pulls of the other points, each times its load, is no longer than the
// load of point i (inclusive, so a load-0 point passes only at resultant 0).
bool demand_point_is_optimal(FloatSteps& steps, const FloatList& x, const FloatList& y,
                             const FloatList& w, std::size_t i) {
    double rx = 0.0;
    double ry = 0.0;
    for (std::size_t j = 0; j < x.size(); ++j) {
        if (j == i) continue;
        const double d = steps.hypot(steps.sub(x[i], x[j]), steps.sub(y[i], y[j]));
        // Each pull forms its difference anew, as the formula reads, and is
        // charged for it like the runtime's operators on the list items.
        if (steps.lt(0.0, d)) {
            rx = steps.add(rx, steps.div(steps.mul(w[j], steps.sub(x[i], x[j])), d));
            ry = steps.add(ry, steps.div(steps.mul(w[j], steps.sub(y[i], y[j])), d));
        }
    }
    return steps.le(steps.hypot(rx, ry), w[i]);
}

// sum(v_i * w_i for each point) / total, the products in point order.
Val weighted_mean(FloatSteps& steps, const FloatList& v, const FloatList& w, const Val& total) {
    std::vector<double> moments(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        moments[i] = steps.mul(v[i], w[i]);
    if (steps.failed()) return steps.failure();
    return sum(ko::py::new_float_list_value(moments)) / total;
}

// Weiszfeld's iteration from the load-weighted centroid: each step moves to
// the mean of the points weighted by load over distance, until a step is no
// longer than 1e-15 times the coordinates' scale or WEBER_MAX_STEPS steps ran.
// Value "the iteration reached a demand point" when an estimate comes within
// 1e-300 of a point, load 0 included.
std::expected<Point, ko::py::RuntimeException> weiszfeld(FloatSteps& steps, const FloatList& x,
                                                         const FloatList& y, const FloatList& w,
                                                         const Val& total) {
    const Val centroid_x = weighted_mean(steps, x, w, total);
    if (!centroid_x) return std::unexpected(centroid_x.error());
    const Val centroid_y = weighted_mean(steps, y, w, total);
    if (!centroid_y) return std::unexpected(centroid_y.error());
    double cx = centroid_x.value().as_float();
    double cy = centroid_y.value().as_float();

    // max(1.0, the largest |coordinate| of x and y together)
    double scale = 1.0;
    for (const FloatList* axis : {&x, &y})
        for (const double v : axis->values())
            if (steps.lt(scale, std::fabs(v))) scale = std::fabs(v);
    const double threshold = steps.mul(1e-15, scale);

    const std::size_t n = x.size();
    for (std::int64_t k = 0; k < WEBER_MAX_STEPS; ++k) {
        double sx = 0.0;
        double sy = 0.0;
        double sw = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double d = steps.hypot(steps.sub(cx, x[i]), steps.sub(cy, y[i]));
            if (!steps.lt(1e-300, d)) {
                if (steps.failed()) return std::unexpected(steps.failure().error());
                return ko::py::raise(ExceptionKind::Value, "the iteration reached a demand point");
            }
            sx = steps.add(sx, steps.div(steps.mul(w[i], x[i]), d));
            sy = steps.add(sy, steps.div(steps.mul(w[i], y[i]), d));
            sw = steps.add(sw, steps.div(w[i], d));
        }
        const double nx = steps.div(sx, sw);
        const double ny = steps.div(sy, sw);
        const double step = steps.hypot(steps.sub(nx, cx), steps.sub(ny, cy));
        cx = nx;
        cy = ny;
        if (steps.le(step, threshold)) break;
        if (steps.failed()) return std::unexpected(steps.failure().error());
    }
    return Point{cx, cy};
}

}  // namespace

RuntimeResult weber_outputs(RuntimeValue x, RuntimeValue y, RuntimeValue weights) {
    InputChecks check;
    const auto [xs, ys, ws] = check_points_weights(check, x, y, weights);
    if (check.failed()) return check.failure();
    if (!check.require(2 <= len(xs), "at least two points are needed")) return check.failure();

    const FloatList X = floats_of(xs);
    const FloatList Y = floats_of(ys);
    const FloatList W = floats_of(ws);
    if (!all_distinct(X, Y))
        return ko::py::raise(ExceptionKind::Value, "the points must be distinct");

    // Every demand point is tested; when several pass, the last one wins.
    FloatSteps steps;
    std::optional<Point> chosen;
    for (std::size_t i = 0; i < X.size(); ++i) {
        const bool optimal = demand_point_is_optimal(steps, X, Y, W, i);
        if (steps.failed()) return steps.failure();
        if (optimal) chosen = Point{X[i], Y[i]};
    }
    if (!chosen) {
        const auto settled = weiszfeld(steps, X, Y, W, sum(ws));
        if (!settled) return std::unexpected(settled.error());
        chosen = *settled;
    }

    const auto [px, py] = *chosen;
    std::vector<double> terms(X.size());
    for (std::size_t i = 0; i < X.size(); ++i)
        terms[i] = steps.mul(W[i], steps.hypot(steps.sub(px, X[i]), steps.sub(py, Y[i])));
    if (steps.failed()) return steps.failure();
    return dict_of({
                       {"x", px},
                       {"y", py},
                       {"total_weighted_distance", sum(ko::py::new_float_list_value(terms))},
                   })
        .take();
}

RuntimeResult ie_weber_location(RuntimeValue x, RuntimeValue y, RuntimeValue weights) {
    const RuntimeResult outputs = weber_outputs(std::move(x), std::move(y), std::move(weights));
    if (!outputs) return outputs;
    return finish_result(*outputs);
}

}  // namespace ie::procedures
