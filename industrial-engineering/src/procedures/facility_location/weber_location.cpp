#include "procedures/facility_location/weber_location.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <expected>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "procedures/facility_location/center_of_gravity.h"
#include "procedures/facility_location/near_point.h"
#include "procedures/facility_location/resultant_screen.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "py/exception.h"
#include "py/list_value.h"

// The optimality test and the iteration run on the doubles of the
// validated lists (FloatSteps): the same floats, the same steps and the same
// first failure as runtime operators on the list items, at a small part of the
// cost, which decides the answer time for thousands of points.

namespace ie::procedures {

namespace {

using ko::py::ExceptionKind;

using Point = Location;

FloatList floats_of(const Val& validated) {
    std::optional<FloatList> values = FloatList::read(validated);
    if (!values) throw std::logic_error("a validated list holds floats only");
    return std::move(*values);
}

// Exact equality, no tolerance: a repeated point is refused wherever it is.
// Sorted by coordinates, a point sits next to its twin (0.0 and -0.0 sort as
// equal, as they compare), which finds a repeat in n log n.
bool all_distinct(const FloatList& x, const FloatList& y) {
    std::vector<std::size_t> order(x.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        return x[a] < x[b] || (x[a] == x[b] && y[a] < y[b]);
    });
    for (std::size_t k = 1; k < order.size(); ++k)
        if (x[order[k]] == x[order[k - 1]] && y[order[k]] == y[order[k - 1]]) return false;
    return true;
}

// The pulls on demand point i of the other points: the resultant (rx, ry) of
// their unit vectors from p_j to p_i, each times its load, and, when asked,
// the sum of load over distance that a step off the point needs.
struct Pulls {
    double rx = 0.0;
    double ry = 0.0;
    double load_over_distance = 0.0;
};

// Adds the pull of point j on point i, with the operators of `ops`.
template <class Ops>
void add_pull(Ops& ops, Pulls& p, const FloatList& x, const FloatList& y, const FloatList& w,
              std::size_t i, std::size_t j, bool with_load_over_distance) {
    const double d = ops.hypot(ops.sub(x[i], x[j]), ops.sub(y[i], y[j]));
    // Each pull forms its difference anew, as the formula reads, and is
    // charged for it like the runtime's operators on the list items.
    if (ops.lt(0.0, d)) {
        p.rx = ops.add(p.rx, ops.div(ops.mul(w[j], ops.sub(x[i], x[j])), d));
        p.ry = ops.add(p.ry, ops.div(ops.mul(w[j], ops.sub(y[i], y[j])), d));
        if (with_load_over_distance)
            p.load_over_distance = ops.add(p.load_over_distance, ops.div(w[j], d));
    }
}

Pulls pulls_on(FloatSteps& steps, const FloatList& x, const FloatList& y, const FloatList& w,
               std::size_t i, bool with_load_over_distance) {
    Pulls p;
    for (std::size_t j = 0; j < x.size(); ++j) {
        if (j == i) continue;
        charged_at_once(steps, p, [&](auto& ops, Pulls& pulls) {
            add_pull(ops, pulls, x, y, w, i, j, with_load_over_distance);
        });
    }
    return p;
}

// Whether the facility belongs exactly at demand point i: the resultant of the
// unit pulls of the other points, each times its load, is no longer than the
// load of point i (inclusive, so a load-0 point passes only at resultant 0).
bool demand_point_is_optimal(FloatSteps& steps, const FloatList& x, const FloatList& y,
                             const FloatList& w, std::size_t i) {
    const Pulls p = pulls_on(steps, x, y, w, i, false);
    return steps.le(steps.hypot(p.rx, p.ry), w[i]);
}

// The step off demand point k, which failed the optimality test (|R| > w_k),
// where Weiszfeld's step is undefined: along the steepest descent -R, the
// step of the iteration with point k left out, shortened by the factor
// 1 - w_k / |R| (the modified Weiszfeld step of Vardi and Zhang). Its length
// is (|R| - w_k) / sum_{j != k} (w_j / d_kj), and it lowers the total.
// Overflow when that sum does: a point so close to another that the step
// would round to nothing and leave the estimate where it is not optimal.
std::expected<Point, ko::py::RuntimeException> step_off(FloatSteps& steps, const FloatList& x,
                                                        const FloatList& y, const FloatList& w,
                                                        std::size_t k) {
    const Pulls p = pulls_on(steps, x, y, w, k, true);
    if (std::isinf(p.load_over_distance)) return ko::py::raise(ExceptionKind::Overflow);
    const double resultant = steps.hypot(p.rx, p.ry);
    const double length = steps.div(steps.sub(resultant, w[k]), p.load_over_distance);
    const double along = steps.div(length, resultant);
    return Point{steps.sub(x[k], steps.mul(along, p.rx)), steps.sub(y[k], steps.mul(along, p.ry))};
}

// sum(v_i * w_i for each point) / total, the products in point order.
Val weighted_mean(FloatSteps& steps, const FloatList& v, const FloatList& w, const Val& total) {
    std::vector<double> moments(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        moments[i] = steps.mul(v[i], w[i]);
    if (steps.failed()) return steps.failure();
    return sum(ko::py::new_float_list_value(moments)) / total;
}

// The running sums of one Weiszfeld step: load times coordinate over
// distance, and load over distance.
struct WeightedSums {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    // The largest load over distance: near a point, that point's term, a
    // large part of the step's weight.
    double largest = 0.0;
};

// Adds point i's terms at the estimate (cx, cy), with the operators of `ops`;
// false, adding nothing, when the estimate lies within 1e-300 of the point.
template <class Ops>
bool add_weighted_point(Ops& ops, WeightedSums& s, const FloatList& x, const FloatList& y,
                        const FloatList& w, double cx, double cy, std::size_t i) {
    const double d = ops.hypot(ops.sub(cx, x[i]), ops.sub(cy, y[i]));
    if (!ops.lt(1e-300, d)) return false;
    s.x = ops.add(s.x, ops.div(ops.mul(w[i], x[i]), d));
    s.y = ops.add(s.y, ops.div(ops.mul(w[i], y[i]), d));
    const double term = ops.div(w[i], d);
    s.w = ops.add(s.w, term);
    s.largest = std::max(s.largest, term);
    return true;
}

// Steps that shrink by less than this factor each, near a point, creep: the
// minimiser lies some 1 / (1 - rate) steps' lengths ahead, which takes
// Weiszfeld's iteration thousands of steps or more, and its stop rule can
// hold short of the digits shown.
constexpr double CREEPING_RATE = 0.99;
// A point is near when its term is more than this part of the step's weight:
// from there on the iteration goes to it only as fast as its load is short of
// its resultant.
constexpr double NEAR_SHARE = 3.0;
// Steps below this many stop thresholds are too close to the coordinates'
// rounding for their ratio to tell a rate.
constexpr double MEASURED_STEPS = 1e3;
// The model's steps taken at most in a row: each squares the distance to the
// minimiser, so a handful reach the digits shown from anywhere near it.
constexpr int NEWTON_STEPS = 16;
// Consecutive creeping steps before the model's step is taken in their place.
constexpr int CREEPING_STEPS = 3;

// The model's steps from `from` while they do not raise the total and the
// estimate is not shown to be the minimiser: near a point they converge like
// Newton's method, where Weiszfeld's would creep.
std::expected<Point, ko::py::RuntimeException> newton_from(FloatSteps& steps, const NearPoint& near,
                                                           Point from) {
    for (int k = 0; k < NEWTON_STEPS && !near.is_minimiser(from.x, from.y); ++k) {
        const auto moved = near.step(steps, from.x, from.y);
        if (!moved) return std::unexpected(moved.error());
        if (!moved->descended) break;
        from = moved->to;
    }
    return from;
}

// Weiszfeld's iteration from the load-weighted centroid: each step moves to
// the mean of the points weighted by load over distance, until a step is no
// longer than 1e-15 times the coordinates' scale. An estimate within 1e-300
// of a demand point (load 0 included), where the mean is undefined, steps off
// that point instead: every demand point has failed the optimality test
// before the iteration starts.
//
// A short step is an answer only when the model of the neighbourhood
// (near_point.h) shows the estimate to be the minimiser: beside a point that
// is not optimal the steps are short because that point's term decides them,
// and then the model's step goes on from there. The same step replaces
// Weiszfeld's where it creeps towards a minimiser close to a point. An
// iteration that runs out of steps answers only what the model shows to be
// the minimiser.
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

    const NearPoint near(x, y, w, scale, threshold);
    const std::size_t n = x.size();
    double last_step = std::numeric_limits<double>::infinity();
    int creeping = 0;
    for (std::int64_t k = 0; k < WEBER_MAX_STEPS; ++k) {
        std::optional<std::size_t> reached;
        WeightedSums sums;
        for (std::size_t i = 0; i < n; ++i) {
            bool apart = true;
            charged_at_once(steps, sums, [&](auto& ops, WeightedSums& s) {
                apart = add_weighted_point(ops, s, x, y, w, cx, cy, i);
            });
            if (!apart) {
                if (steps.failed()) return std::unexpected(steps.failure().error());
                reached = i;
                break;
            }
        }
        using Estimate = std::expected<Point, ko::py::RuntimeException>;
        Estimate next = reached
                            ? step_off(steps, x, y, w, *reached)
                            : Estimate(Point{steps.div(sums.x, sums.w), steps.div(sums.y, sums.w)});
        // A point beside another: the two step off as one.
        if (!next && next.error().kind == ExceptionKind::Overflow) {
            const auto moved = near.step(steps, cx, cy);
            if (!moved) return std::unexpected(moved.error());
            if (!moved->descended) return next;
            next = moved->to;
        }
        if (!next) return next;
        const double step = steps.hypot(steps.sub(next->x, cx), steps.sub(next->y, cy));
        cx = next->x;
        cy = next->y;
        const bool creeps = !reached && NEAR_SHARE * sums.largest > sums.w &&
                            step > MEASURED_STEPS * threshold && step >= CREEPING_RATE * last_step;
        creeping = creeps ? creeping + 1 : 0;
        last_step = step;
        if (steps.le(step, threshold)) {
            if (steps.failed()) return std::unexpected(steps.failure().error());
            if (near.is_minimiser(cx, cy)) return Point{cx, cy};
            const auto finished = newton_from(steps, near, Point{cx, cy});
            if (!finished) return finished;
            if (near.is_minimiser(finished->x, finished->y)) return finished;
            // Where the model cannot move the estimate, the iteration goes
            // on, and the step cap refuses what it does not settle.
            cx = finished->x;
            cy = finished->y;
        } else if (creeping == CREEPING_STEPS) {
            creeping = 0;
            const auto finished = newton_from(steps, near, Point{cx, cy});
            if (!finished) return finished;
            cx = finished->x;
            cy = finished->y;
        }
        if (steps.failed()) return std::unexpected(steps.failure().error());
    }
    if (near.is_minimiser(cx, cy)) return Point{cx, cy};
    return ko::py::raise(ExceptionKind::Value, "the iteration did not settle within " +
                                                   std::to_string(WEBER_MAX_STEPS) + " steps");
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

    // When several demand points pass, the last one in input order wins: the
    // test runs from the last point back and stops at the first that passes.
    // A point the screen finds pulled off certainly fails it, untested.
    FloatSteps steps;
    std::optional<Point> chosen;
    const ResultantScreen screen(X, Y, W);
    for (std::size_t i = X.size(); i-- > 0;) {
        if (screen.certainly_pulled_off(i)) continue;
        const bool optimal = demand_point_is_optimal(steps, X, Y, W, i);
        if (steps.failed()) return steps.failure();
        if (optimal) {
            chosen = Point{X[i], Y[i]};
            break;
        }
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
