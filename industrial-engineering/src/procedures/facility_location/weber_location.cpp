#include "procedures/facility_location/weber_location.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <expected>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "procedures/facility_location/center_of_gravity.h"
#include "procedures/facility_location/resultant_screen.h"
#include "procedures/facility_location/resultant_verdict.h"
#include "procedures/facility_location/weber_frame.h"
#include "procedures/facility_location/weber_line.h"
#include "procedures/facility_location/weber_refinement.h"
#include "procedures/facility_location/weber_total.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "py/exception.h"
#include "py/list_value.h"

// The optimality test runs on the doubles of the validated lists
// (FloatSteps): the same floats, the same steps and the same first failure as
// runtime operators on the list items, at a small part of the cost, which
// decides the answer time for thousands of points. The iteration runs on the
// loaded points in long double (weber_total.h) and charges the steps its
// operators would.

namespace ie::procedures {

namespace {

using ko::py::ExceptionKind;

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
    // Some product of a load and a difference left the normal range, where
    // its rounding is no longer a part of itself.
    bool past_normal = false;
};

// Products below this may have lost their relative accuracy.
constexpr double LEAST_NORMAL_PRODUCT = 0x1p-1021;

bool past_normal(double product) {
    return product != 0.0 && std::fabs(product) < LEAST_NORMAL_PRODUCT;
}

// Adds the pull of point j on point i, with the operators of `ops`.
template <class Ops>
void add_pull(Ops& ops, Pulls& p, const FloatList& x, const FloatList& y, const FloatList& w,
              std::size_t i, std::size_t j, bool with_load_over_distance) {
    const double d = ops.hypot(ops.sub(x[i], x[j]), ops.sub(y[i], y[j]));
    // Each pull forms its difference anew, as the formula reads, and is
    // charged for it like the runtime's operators on the list items.
    if (ops.lt(0.0, d)) {
        const double px = ops.mul(w[j], ops.sub(x[i], x[j]));
        p.rx = ops.add(p.rx, ops.div(px, d));
        const double py = ops.mul(w[j], ops.sub(y[i], y[j]));
        p.ry = ops.add(p.ry, ops.div(py, d));
        p.past_normal = p.past_normal || past_normal(px) || past_normal(py);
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

// The loads as given beside their doubles in the frame, which the doubles'
// test takes: a light load's double may have rounded, or fallen to 0.
struct GivenLoads {
    std::span<const long double> exact;
    long double total = 0.0L;
    // How far the doubles' loads lie from the given ones, all told.
    long double rounding = 0.0L;

    GivenLoads(const FloatList& w, std::span<const long double> given) : exact(given) {
        for (std::size_t i = 0; i < w.size(); ++i) {
            total += given[i];
            rounding += std::fabs(given[i] - w[i]);
        }
    }
};

// The verdict of the optimality test at a demand point, and by how much of
// its resultant the others' pull exceeds its load as the doubles tell it.
struct PointVerdict {
    bool optimal;
    long double excess;
};

// A layout along a line, looked for once, where first asked for.
class LineLook {
  public:
    LineLook(const FloatList& x, const FloatList& y, std::span<const long double> w)
        : x_(x), y_(y), w_(w) {}
    const LineLayout* operator()() {
        if (!looked_) {
            looked_ = true;
            layout_ = LineLayout::along_a_line(x_, y_, w_);
        }
        return layout_ ? &*layout_ : nullptr;
    }

  private:
    const FloatList& x_;
    const FloatList& y_;
    std::span<const long double> w_;
    bool looked_ = false;
    std::optional<LineLayout> layout_;
};

// Whether the facility belongs exactly at demand point i: the resultant of the
// unit pulls of the other points, each times its load, is no longer than the
// load of point i (inclusive, so a load-0 point passes only at resultant 0).
// The doubles' test is charged as the runtime's operators; it decides where
// its margin exceeds its rounding, and a nearer call is decided on the loads
// as given with a proven bound (resultant_verdict.h).
PointVerdict demand_point_is_optimal(FloatSteps& steps, const FloatList& x, const FloatList& y,
                                     const FloatList& w, const GivenLoads& loads, LineLook& line,
                                     std::size_t i) {
    const Pulls p = pulls_on(steps, x, y, w, i, false);
    const double resultant = steps.hypot(p.rx, p.ry);
    const bool optimal = steps.le(resultant, w[i]);
    const long double load = loads.exact[i];
    const long double margin = resultant - load;
    const long double excess = resultant > 0.0 ? margin / resultant : -1.0L;
    if (steps.failed()) return {optimal, excess};
    const long double error =
        doubles_resultant_error(x.size(), loads.total - load, resultant, load) + loads.rounding;
    if (!p.past_normal && std::fabs(margin) > error) return {margin <= 0.0L, excess};
    // Along a line the doubles round away the pulls' small parts across it;
    // the line's own frame keeps them.
    if (const LineLayout* along = line())
        if (const auto holds = along->holds(i)) return {*holds, excess};
    return {resultant_within_load(x, y, loads.exact, i), excess};
}

// The stop threshold and the nearness to a loaded point that leaves
// Weiszfeld's step undefined, as parts of the loads' mean distance from their
// centroid, so that the answer is the same in any units.
constexpr long double STOP_PART = 1e-15L;
constexpr long double REACHED_PART = 1e-300L;
// Steps that shrink by less than this factor each creep: the minimiser lies
// some 1 / (1 - rate) steps' lengths ahead, which takes Weiszfeld's iteration
// thousands of steps or more, beside a demand point or along a flat valley.
constexpr long double CREEPING_RATE = 0.99L;
// Steps below this many stop thresholds are too close to the coordinates'
// rounding for their ratio to tell a rate.
constexpr long double MEASURED_STEPS = 1e3L;
// Steps after which an iteration that has not settled is refined in MPFR:
// along a nearly flat valley the steps lower the total a little each, below
// the lengths that tell creeping, for as many steps as are allowed.
constexpr std::int64_t REFINING_AFTER_STEPS = 250;
// Consecutive creeping steps before Newton's steps are taken in their place.
constexpr int CREEPING_STEPS = 3;
// Newton's steps taken at most in a row: each squares the distance to the
// minimiser, so a handful reach the last digits from anywhere near it.
constexpr int NEWTON_STEPS = 16;
// Rounds of the descent from a short step, and bursts of Newton's steps in
// place of creeping ones, over the whole call.
constexpr int SETTLING_ROUNDS = 64;
constexpr int NEWTON_BURSTS = 64;
// The runtime's operators a pass over the points takes, per point: a
// Weiszfeld step (two differences, 0 < d, three products, three quotients
// and three sums), a pull of the step off a point (two differences, 0 < d,
// per axis a difference, a product, a quotient and a sum, and the load over
// distance), the spread (two differences, a product and a sum); and the step
// off's own operators beyond its pulls.
constexpr std::uint64_t STEP_WORK = 11;
constexpr std::uint64_t PULL_WORK = 13;
constexpr std::uint64_t SPREAD_WORK = 4;
constexpr std::uint64_t STEP_OFF_WORK = 6;
// Where the total does not bound it (beside a demand point, or where the
// total is flat in some direction), how far an estimate may lie from the
// minimiser, as a part of the largest |coordinate| of the loaded points in
// the frame: Weiszfeld's stop rule stops at steps of 1e-15 of the loads'
// spread, and the total, flat to 2^-90 of itself about its minimum, shows
// the estimate to some 2^-45 of the layout; 64 stop thresholds of the
// largest coordinate hold both. The total there is held to n units in the
// last place of a double of itself.
constexpr long double ESTIMATE_PART = 64.0L * 1e-15L;
// A demand point whose load falls short of the others' pull by less than this
// part of it holds the minimiser a hair away, where Weiszfeld's steps creep:
// the minimiser is found by the step off the point instead. It reaches well
// past the part below which the refinement's search along a line leaves a
// point it passes to the step off (2^-13), so that no near tie falls between
// the two and is left to Weiszfeld's creeping steps.
constexpr long double NEAR_TIE = 0x1p-10L;
// A location whose bound in long double is within this part of its size
// shows its 12 digits; beyond it the location is refined in MPFR.
constexpr long double SHOWN_PART = 0x1p-50L;
// A gradient beyond this many of its roundings in long double is the
// total's own, not its rounding's.
constexpr long double REFINED_ROUNDINGS = 0x1p30L;

// The points nearest a tie in the order of their excess, the first found
// kept among equals.
struct NearTies {
    std::array<std::optional<std::size_t>, 2> points;
    std::array<long double, 2> excess{NEAR_TIE, NEAR_TIE};

    void add(long double e, std::size_t i) {
        if (!(e < excess[1])) return;
        if (e < excess[0]) {
            points[1] = points[0];
            excess[1] = excess[0];
            points[0] = i;
            excess[0] = e;
        } else {
            points[1] = i;
            excess[1] = e;
        }
    }
    // The first, and the second where the doubles' test of n points cannot
    // tell its excess from the first's.
    [[nodiscard]] std::array<std::optional<std::size_t>, 2> untold(long double n) const {
        if (excess[1] - excess[0] <= 16.0L * n * DBL_EPSILON) return points;
        return {points[0], std::nullopt};
    }
};

// Whether long double tells the location `at` to its 12 digits: its bound
// from the gradient and the curvature lies well inside them.
bool digits_shown(const std::optional<WeberTotal::Nearness>& near, const LoadedPoints& points,
                  Location at) {
    const Location frame = points.in_frame(at);
    const long double x = std::fabs(frame.x);
    const long double y = std::fabs(frame.y);
    // Both coordinates print 12 digits; one below 2^-40 of the other may be
    // 0 but for rounding, and is taken at its own digits only where the
    // bound shows it is not.
    if (!near) return false;
    const long double least = std::min(x, y);
    const long double d = near->distance;
    return d <= SHOWN_PART * std::max(least, 0x1p-40L * std::max(x, y)) &&
           (!(least > 2.0L * d) || d <= SHOWN_PART * least);
}

// Whether Newton's steps in MPFR may settle what long double cannot: only
// where long double's gradient is near its own rounding. A gradient many
// roundings long is the total's own, which long double's steps follow as
// well, and the wider steps from such an estimate do not settle.
bool worth_refining(const WeberTotal& total, Location at) {
    return total.gradient_in_roundings(at) <= REFINED_ROUNDINGS;
}

// The step off loaded point k, which failed the optimality test (|R| > w_k),
// where Weiszfeld's step is undefined: along the steepest descent -R, the
// step of the iteration with point k left out, shortened by the factor
// 1 - w_k / |R| (the modified Weiszfeld step of Vardi and Zhang). Its length
// is (|R| - w_k) / sum_{j != k} (w_j / d_kj), and it lowers the total.
Location step_off(FloatSteps& steps, const LoadedPoints& points, std::size_t k) {
    long double rx = 0.0L;
    long double ry = 0.0L;
    long double load_over_distance = 0.0L;
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (j == k) continue;
        const long double ex = points.x(k) - points.x(j);
        const long double ey = points.y(k) - points.y(j);
        const long double d = std::sqrt(ex * ex + ey * ey);
        rx += points.w(j) * ex / d;
        ry += points.w(j) * ey / d;
        load_over_distance += points.w(j) / d;
    }
    charge_work(steps, PULL_WORK * (points.size() - 1) + STEP_OFF_WORK);
    const long double resultant = std::hypot(rx, ry);
    const long double along = (resultant - points.w(k)) / load_over_distance / resultant;
    return {points.x(k) - along * rx, points.y(k) - along * ry};
}

// One Weiszfeld step from `at`: the mean of the points weighted by load over
// distance, or, where `at` lies within `apart` of a loaded point (where the
// mean is undefined), the step off that point.
Location weiszfeld_step(FloatSteps& steps, const LoadedPoints& points, Location at,
                        long double apart, bool& reached) {
    long double sx = 0.0L;
    long double sy = 0.0L;
    long double sw = 0.0L;
    reached = false;
    std::size_t i = 0;
    for (; i < points.size(); ++i) {
        const long double ex = at.x - points.x(i);
        const long double ey = at.y - points.y(i);
        const long double d = std::sqrt(ex * ex + ey * ey);
        if (!(apart < d)) {
            reached = true;
            break;
        }
        const long double pull = points.w(i) / d;
        sx += pull * points.x(i);
        sy += pull * points.y(i);
        sw += pull;
    }
    // The point reached took its differences and its test only.
    charge_work(steps, reached ? STEP_WORK * i + 6 : STEP_WORK * i + 5);
    if (reached) return step_off(steps, points, i);
    return {sx / sw, sy / sw};
}

// The work of the whole call beyond Weiszfeld's steps: rounds of the descent
// from a short step, each a certification, a descent and Newton's steps after
// it, and bursts of Newton's steps in place of creeping ones. Each costs a
// fixed number of passes over the points, so the work of a layout is bounded
// before the iteration starts.
struct Budget {
    int rounds = SETTLING_ROUNDS;
    int bursts = NEWTON_BURSTS;
};

// Newton's steps from `from` while each lowers the total beyond its rounding.
std::expected<Location, ko::py::RuntimeException> newton_from(FloatSteps& steps,
                                                              const WeberTotal& total,
                                                              Location from) {
    for (int k = 0; k < NEWTON_STEPS; ++k) {
        const auto moved = total.descend(steps, from, true);
        if (!moved) return std::unexpected(moved.error());
        if (!*moved) break;
        from = **moved;
    }
    return from;
}

struct Settled {
    Location at;
    // The total shows `at` to be the minimiser.
    bool shown;
};

// From an estimate that Weiszfeld's stop rule holds at: the estimate, or the
// point the descents on the total reach, once the total shows it to be the
// minimiser or the rounds run out. The descent goes on itself rather than
// through Weiszfeld's steps, whose rounding can lead them back to where it
// started. Each round first takes the loaded point nearest the estimate as
// the reference, so that the estimate's grid is that of the layout about it.
std::expected<Settled, ko::py::RuntimeException> settle(FloatSteps& steps, LoadedPoints& points,
                                                        const WeberTotal& total, Location at,
                                                        Budget& budget) {
    while (budget.rounds > 0) {
        --budget.rounds;
        at = points.centre_on(points.nearest(at), at);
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

// Weiszfeld's iteration over the loaded points from their load-weighted
// centroid: each step moves to the mean of the points weighted by load over
// distance, until a step is no longer than 1e-15 times the loads' mean
// distance from the centroid, a length a far point sets only in proportion
// to its load. An estimate within 1e-300 of that length from a loaded point,
// where the mean is undefined, steps off that point instead: every demand
// point has failed the optimality test before the iteration starts.
//
// A short step is an answer only when the total shows it to be the minimiser
// (weber_total.h); otherwise the descent it finds goes on from there. Where
// the steps creep, Newton's steps on the total take their place. Where the
// steps or the budget of descents run out, the estimate reached is the
// answer: the total has only been lowered on the way to it. The answer is a
// difference from the points' reference; the work limit leaves steps failed.
//
// Where the steps first creep, or after REFINING_AFTER_STEPS steps, the
// location is also refined in MPFR (weber_refinement.h), unless the call has
// tried that already (`tried_refining`): along a nearly
// flat valley long double's Newton steps see only the rounding of the
// gradient, and the iteration would creep for all its steps; a refinement
// that settles the location answers it, its bound in `refined`.
Location weiszfeld(FloatSteps& steps, LoadedPoints& points, std::optional<Refined>& refined,
                   bool& tried_refining) {
    const std::size_t m = points.size();
    long double loads = 0.0L;
    long double mx = 0.0L;
    long double my = 0.0L;
    for (std::size_t i = 0; i < m; ++i) {
        loads += points.w(i);
        mx += points.w(i) * points.x(i);
        my += points.w(i) * points.y(i);
    }
    charge_work(steps, 2 * (m + 1));
    const Location centroid{mx / loads, my / loads};
    Location c = points.centre_on(points.nearest(centroid), centroid);
    long double spread = 0.0L;
    for (std::size_t i = 0; i < m; ++i)
        spread += points.w(i) * std::hypot(c.x - points.x(i), c.y - points.y(i));
    charge_work(steps, SPREAD_WORK * m + 2);
    const long double scale = spread / loads;
    const long double threshold = STOP_PART * scale;
    const long double apart = REACHED_PART * scale;

    const WeberTotal weber(points, threshold);
    Budget budget;
    long double last_step = std::numeric_limits<long double>::infinity();
    int creeping = 0;
    // Creeping steps before Newton's are tried, doubled each time they leave
    // the estimate where it is (a flat valley with no curvature to use).
    int patience = CREEPING_STEPS;
    auto refine_once = [&] {
        if (tried_refining || !worth_refining(weber, c)) return;
        tried_refining = true;
        refined = refined_minimiser(steps, points, c);
    };
    for (std::int64_t k = 0; k < WEBER_MAX_STEPS && !steps.failed(); ++k) {
        const Location before = c;
        bool reached = false;
        const Location next = weiszfeld_step(steps, points, c, apart, reached);
        const long double step = std::hypot(next.x - c.x, next.y - c.y);
        c = next;
        const bool unmeasured = step <= MEASURED_STEPS * threshold;
        const bool shrinks = step < CREEPING_RATE * last_step;
        creeping = !reached && !unmeasured && !shrinks ? creeping + 1 : 0;
        last_step = step;
        // Where the steps' lengths no longer tell convergence, the total
        // does: a step that did not lower it beyond the change's rounding was
        // made by the rounding of the mean (a cycle, a creep or a stall,
        // whose length grows with the number of points while the threshold
        // does not), and the estimate before it is settled on the total.
        std::optional<Location> stalled;
        if (step <= threshold)
            stalled = c;
        else if (!reached && (unmeasured || !shrinks) && !weber.lowers(before, c))
            stalled = before;
        if (stalled) {
            if (budget.rounds == 0) return *stalled;
            const auto settled = settle(steps, points, weber, *stalled, budget);
            if (!settled) return c;
            if (settled->shown) return settled->at;
            c = settled->at;
            last_step = std::numeric_limits<long double>::infinity();
        } else if (creeping >= patience && budget.bursts > 0) {
            --budget.bursts;
            creeping = 0;
            const auto finished = newton_from(steps, weber, c);
            if (!finished) return c;
            if (*finished == c) patience *= 2;
            c = *finished;
            refine_once();
        }
        if (k + 1 == REFINING_AFTER_STEPS) refine_once();
        if (refined) return refined->at;
    }
    const auto settled = settle(steps, points, weber, c, budget);
    return settled ? settled->at : c;
}

}  // namespace

RuntimeResult weber_outputs(RuntimeValue x, RuntimeValue y, RuntimeValue weights) {
    InputChecks check;
    const auto [xs, ys, ws] = check_points_weights(check, x, y, weights);
    if (check.failed()) return check.failure();
    if (!check.require(2 <= len(xs), "at least two points are needed")) return check.failure();

    // Distinctness is the one test a point of load 0 takes, on the doubles as
    // given; the frame holds the loaded points only.
    if (!all_distinct(*FloatList::read(xs), *FloatList::read(ys)))
        return ko::py::raise(ExceptionKind::Value, "the points must be distinct");
    const WeberFrame frame(xs, ys, ws);
    const FloatList& X = frame.x();
    const FloatList& Y = frame.y();
    const FloatList& W = frame.w();

    // When several loaded points pass, the last one in input order wins: the
    // test runs from the last point back and stops at the first that passes.
    // A point of load 0 is never the answer by the test: where it passes, on a
    // segment of optimal points or on the minimiser, the loaded points give
    // the same least total with or without it, and their answer stands.
    // A point the screen finds pulled off certainly fails it, untested.
    FloatSteps steps;
    std::optional<std::size_t> chosen;
    const ResultantScreen screen(X, Y, W);
    const GivenLoads given(W, frame.exact_w());
    // The two tested points whose loads fall least short of the others'
    // pull: the doubles may not tell them apart (both ends of a flat segment
    // that a light point pulls off by less than their rounding), and the
    // minimiser lies beside one of them.
    NearTies near_ties;
    LineLook line(X, Y, frame.exact_w());
    for (std::size_t i = X.size(); i-- > 0;) {
        if (X.size() >= SCREEN_FROM_POINTS) {
            const LineLayout* along = line();
            if (along && along->certainly_pulled_off(i)) continue;
        }
        if (screen.certainly_pulled_off(i)) continue;
        const PointVerdict verdict = demand_point_is_optimal(steps, X, Y, W, given, line, i);
        if (steps.failed()) return steps.failure();
        if (verdict.optimal) {
            chosen = i;
            break;
        }
        near_ties.add(verdict.excess, i);
    }
    const auto n = static_cast<long double>(X.size());
    std::optional<WeberFrame::Found> found;
    std::optional<LineLayout::Minimiser> line_found;
    if (chosen) {
        // A demand point's total from its exact terms, in long double, where
        // no product of a load and a distance leaves the range: the point's
        // own term is exactly 0, each other off by a few units in its last
        // place, its load as given however light beside the heaviest.
        const std::size_t k = *chosen;
        const std::vector<long double>& loads = frame.exact_w();
        long double total = 0.0L;
        for (std::size_t i = 0; i < X.size(); ++i) {
            const long double ex = static_cast<long double>(X[k]) - X[i];
            const long double ey = static_cast<long double>(Y[k]) - Y[i];
            total += loads[i] * std::sqrt(ex * ex + ey * ey);
        }
        found =
            WeberFrame::Found{{X[k], Y[k]}, true, 0.0L, total, (n + 8.0L) * LDBL_EPSILON * total};
    } else if (const LineLayout* along = line(); along && !steps.failed()) {
        line_found = along->minimiser(steps);
    } else if (!steps.failed()) {
        // Near a line, though beyond the band the doubles cannot see across,
        // a segment split by half the load is flat to the pulls' rounding:
        // the plane's steps would wander along it.
        if (const auto near = LineLayout::near_a_line(X, Y, frame.exact_w()))
            line_found = near->minimiser(steps);
    }
    if (steps.failed()) return steps.failure();
    if (line_found) {
        found = WeberFrame::Found{line_found->at, false, line_found->distance, line_found->total,
                                  (n + 8.0L) * LDBL_EPSILON * line_found->total};
    } else if (!chosen) {
        LoadedPoints points(X, Y, frame.exact_w());
        const WeberTotal weber(points, 0.0L);
        // The refinement is tried at most once beside the point, once in the
        // iteration, which a flat valley beside the point may still need, and
        // once from the iteration's answer where it has not settled: from where
        // the steps first crept, far along a flat valley, Newton's steps
        // overshoot what the valley's slight curvature sets.
        std::optional<Refined> refined;
        bool tried_refining = false;
        for (const std::optional<std::size_t>& tie : near_ties.untold(n)) {
            if (!tie || refined || steps.failed()) continue;
            (void)points.centre_on(*tie, {0.0L, 0.0L});
            refined = minimiser_beside(steps, points, *tie);
        }
        Location at = refined ? refined->at : weiszfeld(steps, points, refined, tried_refining);
        if (!refined && !points.on_point(at)) {
            at = weber.polished(steps, at);
            if (!steps.failed() && !digits_shown(weber.nearness(at), points, at) &&
                worth_refining(weber, at)) {
                refined = refined_minimiser(steps, points, at);
                if (refined) at = refined->at;
            }
        }
        if (steps.failed()) return steps.failure();
        const long double total = weber.total(at);
        const bool on_a_point = points.on_point(at).has_value();
        const auto near = on_a_point || refined ? std::nullopt : weber.nearness(at);
        const long double rounding = (n + 8.0L) * LDBL_EPSILON * total;
        long double location_error = ESTIMATE_PART * points.largest_coordinate();
        long double total_error = (n + 4.0L) * DBL_EPSILON * total;
        if (refined) {
            location_error = refined->distance;
            total_error = rounding;
        } else if (near) {
            location_error = near->distance;
            total_error = rounding + near->excess;
        }
        found = WeberFrame::Found{refined ? refined->frame : points.in_frame(at), on_a_point,
                                  location_error, total, total_error};
    }
    charge_work(steps, 3 * X.size());
    if (steps.failed()) return steps.failure();

    const auto outputs = frame.given_units(*found);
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
