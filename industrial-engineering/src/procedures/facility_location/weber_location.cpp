#include "procedures/facility_location/weber_location.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <expected>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "procedures/facility_location/center_of_gravity.h"
#include "procedures/facility_location/resultant_screen.h"
#include "procedures/facility_location/weber_frame.h"
#include "procedures/facility_location/weber_total.h"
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
};

// Adds point i's terms at the estimate (cx, cy), with the operators of `ops`;
// false, adding nothing, when the estimate lies within `apart` of the point.
template <class Ops>
bool add_weighted_point(Ops& ops, WeightedSums& s, const FloatList& x, const FloatList& y,
                        const FloatList& w, double cx, double cy, double apart, std::size_t i) {
    const double d = ops.hypot(ops.sub(cx, x[i]), ops.sub(cy, y[i]));
    if (!ops.lt(apart, d)) return false;
    s.x = ops.add(s.x, ops.div(ops.mul(w[i], x[i]), d));
    s.y = ops.add(s.y, ops.div(ops.mul(w[i], y[i]), d));
    s.w = ops.add(s.w, ops.div(w[i], d));
    return true;
}

// The stop threshold and the nearness to a demand point that leaves
// Weiszfeld's step undefined, as parts of the coordinates' scale, so that the
// answer is the same in any units.
constexpr double STOP_PART = 1e-15;
constexpr double REACHED_PART = 1e-300;
// Steps that shrink by less than this factor each creep: the minimiser lies
// some 1 / (1 - rate) steps' lengths ahead, which takes Weiszfeld's iteration
// thousands of steps or more, beside a demand point or along a flat valley.
constexpr double CREEPING_RATE = 0.99;
// Steps below this many stop thresholds are too close to the coordinates'
// rounding for their ratio to tell a rate.
constexpr double MEASURED_STEPS = 1e3;
// Consecutive creeping steps before Newton's steps are taken in their place.
constexpr int CREEPING_STEPS = 3;
// Newton's steps taken at most in a row: each squares the distance to the
// minimiser, so a handful reach the last digits from anywhere near it.
constexpr int NEWTON_STEPS = 16;

// Newton's steps from `from` while each lowers the total beyond its rounding.
std::expected<Point, ko::py::RuntimeException> newton_from(FloatSteps& steps,
                                                           const WeberTotal& total, Point from) {
    for (int k = 0; k < NEWTON_STEPS; ++k) {
        const auto moved = total.descend(steps, from, true);
        if (!moved) return std::unexpected(moved.error());
        if (!*moved) break;
        from = **moved;
    }
    return from;
}

// Rounds of the descent from a short step at most before Weiszfeld's
// iteration goes on: each lowers the total, with Newton's steps after it.
constexpr int SETTLING_ROUNDS = 64;

struct Settled {
    Point at;
    // The total shows `at` to be the minimiser.
    bool shown;
};

// From an estimate that Weiszfeld's stop rule holds at: the estimate, or the
// point the descents on the total reach, once the total shows it to be the
// minimiser. The descent goes on itself rather than through Weiszfeld's
// steps, whose rounding can lead them back to where it started.
std::expected<Settled, ko::py::RuntimeException> settle(FloatSteps& steps, const WeberTotal& total,
                                                        Point at) {
    for (int round = 0; round < SETTLING_ROUNDS; ++round) {
        if (const auto shown = total.certified(at)) return Settled{*shown, true};
        const auto moved = total.descend(steps, at, false);
        if (!moved) return std::unexpected(moved.error());
        // No line search lowers the total: a flat optimum, or the minimiser
        // to the digits the total can tell.
        if (!*moved) return Settled{at, true};
        const auto finished = newton_from(steps, total, **moved);
        if (!finished) return std::unexpected(finished.error());
        at = *finished;
    }
    return Settled{at, false};
}

// Weiszfeld's iteration from the load-weighted centroid: each step moves to
// the mean of the points weighted by load over distance, until a step is no
// longer than 1e-15 times the largest |coordinate|. An estimate within
// 1e-300 of that scale from a demand point (load 0 included), where the mean
// is undefined, steps off that point instead: every demand point has failed
// the optimality test before the iteration starts.
//
// A short step is an answer only when the total shows it to be the minimiser
// (weber_total.h); otherwise the descent it finds goes on from there. Where
// the steps creep, Newton's steps on the total take their place. An iteration
// that runs out of steps answers only what the total shows.
std::expected<Point, ko::py::RuntimeException> weiszfeld(FloatSteps& steps, const FloatList& x,
                                                         const FloatList& y, const FloatList& w,
                                                         const Val& total) {
    const Val centroid_x = weighted_mean(steps, x, w, total);
    if (!centroid_x) return std::unexpected(centroid_x.error());
    const Val centroid_y = weighted_mean(steps, y, w, total);
    if (!centroid_y) return std::unexpected(centroid_y.error());
    double cx = centroid_x.value().as_float();
    double cy = centroid_y.value().as_float();

    // the largest |coordinate| of x and y together
    double scale = 0.0;
    for (const FloatList* axis : {&x, &y})
        for (const double v : axis->values())
            if (steps.lt(scale, std::fabs(v))) scale = std::fabs(v);
    const double threshold = steps.mul(STOP_PART, scale);
    const double apart = REACHED_PART * scale;

    const WeberTotal weber(x, y, w, threshold);
    const std::size_t n = x.size();
    double last_step = std::numeric_limits<double>::infinity();
    int creeping = 0;
    // Creeping steps before Newton's are tried, doubled each time they leave
    // the estimate where it is (a flat valley with no curvature to use).
    int patience = CREEPING_STEPS;
    for (std::int64_t k = 0; k < WEBER_MAX_STEPS; ++k) {
        const Point before{cx, cy};
        std::optional<std::size_t> reached;
        WeightedSums sums;
        for (std::size_t i = 0; i < n; ++i) {
            bool away = true;
            charged_at_once(steps, sums, [&](auto& ops, WeightedSums& s) {
                away = add_weighted_point(ops, s, x, y, w, cx, cy, apart, i);
            });
            if (!away) {
                if (steps.failed()) return std::unexpected(steps.failure().error());
                reached = i;
                break;
            }
        }
        using Estimate = std::expected<Point, ko::py::RuntimeException>;
        Estimate next = reached
                            ? step_off(steps, x, y, w, *reached)
                            : Estimate(Point{steps.div(sums.x, sums.w), steps.div(sums.y, sums.w)});
        // A point beside another: the descent on the total steps off the two.
        if (!next && next.error().kind == ExceptionKind::Overflow) {
            const auto moved = weber.descend(steps, Point{cx, cy}, false);
            if (!moved) return std::unexpected(moved.error());
            if (!*moved) return next;
            next = **moved;
        }
        if (!next) return next;
        const double step = steps.hypot(steps.sub(next->x, cx), steps.sub(next->y, cy));
        cx = next->x;
        cy = next->y;
        const bool unmeasured = step <= MEASURED_STEPS * threshold;
        const bool shrinks = step < CREEPING_RATE * last_step;
        creeping = !reached && !unmeasured && !shrinks ? creeping + 1 : 0;
        last_step = step;
        // Where the steps' lengths no longer tell convergence, the total
        // does: a step that did not lower it beyond the change's rounding was
        // made by the rounding of the mean (a cycle, a creep or a stall,
        // whose length grows with the number of points while the threshold
        // does not), and the estimate before it is settled on the total.
        std::optional<Point> stalled;
        if (steps.le(step, threshold))
            stalled = Point{cx, cy};
        else if (!reached && (unmeasured || !shrinks) && !weber.lowers(before, Point{cx, cy}))
            stalled = before;
        if (stalled) {
            if (steps.failed()) return std::unexpected(steps.failure().error());
            const auto settled = settle(steps, weber, *stalled);
            if (!settled) return std::unexpected(settled.error());
            if (settled->shown) return settled->at;
            cx = settled->at.x;
            cy = settled->at.y;
            last_step = std::numeric_limits<double>::infinity();
        } else if (creeping >= patience) {
            creeping = 0;
            const auto finished = newton_from(steps, weber, Point{cx, cy});
            if (!finished) return finished;
            if (*finished == Point{cx, cy}) patience *= 2;
            cx = finished->x;
            cy = finished->y;
        }
        if (steps.failed()) return std::unexpected(steps.failure().error());
    }
    const auto settled = settle(steps, weber, Point{cx, cy});
    if (!settled) return std::unexpected(settled.error());
    if (settled->shown) return settled->at;
    return ko::py::raise(ExceptionKind::Value, "the iteration did not settle within " +
                                                   std::to_string(WEBER_MAX_STEPS) + " steps");
}

}  // namespace

RuntimeResult weber_outputs(RuntimeValue x, RuntimeValue y, RuntimeValue weights) {
    InputChecks check;
    const auto [xs, ys, ws] = check_points_weights(check, x, y, weights);
    if (check.failed()) return check.failure();
    if (!check.require(2 <= len(xs), "at least two points are needed")) return check.failure();

    // Every step into the frame is exact: the points stay as distinct as given.
    const WeberFrame frame(xs, ys, ws);
    const FloatList& X = frame.x();
    const FloatList& Y = frame.y();
    const FloatList& W = frame.w();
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
        const auto settled = weiszfeld(steps, X, Y, W, sum(frame.loads()));
        if (!settled) return std::unexpected(settled.error());
        chosen = *settled;
    }

    const auto [px, py] = *chosen;
    std::vector<double> terms(X.size());
    for (std::size_t i = 0; i < X.size(); ++i)
        terms[i] = steps.mul(W[i], steps.hypot(steps.sub(px, X[i]), steps.sub(py, Y[i])));
    if (steps.failed()) return steps.failure();
    const Val total = sum(ko::py::new_float_list_value(terms));
    if (!total) return std::unexpected(total.error());

    const auto outputs = frame.given_units(*chosen, total.value().as_float());
    if (!outputs) return ko::py::raise(ExceptionKind::Overflow);
    return dict_of({
                       {"x", outputs->x},
                       {"y", outputs->y},
                       {"total_weighted_distance", outputs->total},
                   })
        .take();
}

RuntimeResult ie_weber_location(RuntimeValue x, RuntimeValue y, RuntimeValue weights) {
    const RuntimeResult outputs = weber_outputs(std::move(x), std::move(y), std::move(weights));
    if (!outputs) return outputs;
    return finish_result(*outputs);
}

}  // namespace ie::procedures
