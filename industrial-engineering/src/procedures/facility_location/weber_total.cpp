#include "procedures/facility_location/weber_total.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <vector>

namespace ie::procedures {

namespace {

using Real = long double;

constexpr Real EPSILON = std::numeric_limits<Real>::epsilon();
// Halvings and doublings of a line search's step: past them the step lies
// below the coordinates' last digit or beyond any layout's extent.
constexpr int HALVINGS = 80;
constexpr int DOUBLINGS = 60;
// The nearest points, in order of distance, that may form a group the rest
// pulls off as a whole.
constexpr std::size_t GROUPED = 16;
// A group stands apart when the next point lies at least this many times
// farther than the group's farthest point.
constexpr Real APART = 16.0L;
// A change of the total counts when it exceeds the rounding of the terms it
// sums. Judging an estimate, it must exceed this part of the total besides:
// an estimate some 1e-14 of the layout from the minimiser, as Weiszfeld's
// stop rule leaves it, changes the total by less and stands.
constexpr Real TOTAL_DIGITS = 0x1p-90L;
// Points farther from an estimate than this many times the farthest of a
// group of at least two nearer ones lie beyond that group: over a step the
// group can resolve, their terms change by a pull of fixed direction and
// size, and their curvature is lost beside the group's.
constexpr Real BEYOND = 0x1p40L;
// The work of a line search's trial, a slope and a total, in operations per
// point, charged as the runtime charges its operators.
constexpr std::uint64_t TRIAL_WORK = 12;
constexpr std::uint64_t SLOPE_WORK = 20;
// Newton's steps at most that polish an answer on its gradient: each squares
// its distance to the minimiser, from within the total's 2^-45 of it.
constexpr int POLISHING_STEPS = 4;

}  // namespace

void charge_work(FloatSteps& steps, std::uint64_t n) {
    if (steps.charge_done(n)) return;
    for (std::uint64_t i = 0; i < n && !steps.failed(); ++i)
        (void)steps.add(0.0, 0.0);
}

LoadedPoints::LoadedPoints(const FloatList& x, const FloatList& y, std::span<const long double> w)
    : x_(x.values().begin(), x.values().end()),
      y_(y.values().begin(), y.values().end()),
      w_(w.begin(), w.end()) {
    dx_.resize(w_.size());
    dy_.resize(w_.size());
    (void)centre_on(0, {0.0L, 0.0L});
}

std::optional<std::size_t> LoadedPoints::on_point(Location at) const {
    for (std::size_t i = 0; i < size(); ++i)
        if (dx_[i] == at.x && dy_[i] == at.y) return i;
    return std::nullopt;
}

Location LoadedPoints::in_frame(Location at) const {
    if (const auto k = on_point(at)) return {x_[*k], y_[*k]};
    return {at.x + x_[reference_], at.y + y_[reference_]};
}

long double LoadedPoints::largest_coordinate() const {
    long double largest = 0.0L;
    for (std::size_t i = 0; i < size(); ++i)
        largest = std::max(
            {largest, std::fabs(static_cast<Real>(x_[i])), std::fabs(static_cast<Real>(y_[i]))});
    return largest;
}

std::size_t LoadedPoints::nearest(Location at) const {
    std::size_t nearest = 0;
    Real least = std::numeric_limits<Real>::infinity();
    for (std::size_t i = 0; i < size(); ++i) {
        const Real ex = at.x - dx_[i];
        const Real ey = at.y - dy_[i];
        const Real squared = ex * ex + ey * ey;
        if (squared < least) {
            least = squared;
            nearest = i;
        }
    }
    return nearest;
}

Location LoadedPoints::centre_on(std::size_t k, Location at) {
    // Differences of doubles in long double: exact wherever the two lie
    // within 2^11 of each other, and otherwise off by 2^-64 of the distance,
    // far below what a far point's pull can tell.
    const Location moved{at.x + (static_cast<Real>(x_[reference_]) - x_[k]),
                         at.y + (static_cast<Real>(y_[reference_]) - y_[k])};
    reference_ = k;
    for (std::size_t i = 0; i < size(); ++i) {
        dx_[i] = static_cast<Real>(x_[i]) - x_[k];
        dy_[i] = static_cast<Real>(y_[i]) - y_[k];
    }
    return moved;
}

namespace {

// The distance from an estimate to the farthest point of the nearest group
// of at least two points beyond which the next lies BEYOND times farther;
// infinite where there is no such group.
Real group_reach(std::span<const Real> distance) {
    const std::size_t n = distance.size();
    if (n <= 2) return std::numeric_limits<Real>::infinity();
    std::vector<Real> sorted(distance.begin(), distance.end());
    std::ranges::sort(sorted);
    for (std::size_t m = 1; m + 1 < n; ++m)
        if (sorted[m + 1] > BEYOND * sorted[m]) return sorted[m];
    return std::numeric_limits<Real>::infinity();
}

// The part of the total at an estimate that a step's change is judged
// against: each term its load times its distance, except that a point lying
// beyond the nearest group counts as if it stood at the group's farthest
// point. A far point's term may fix every digit of the total; it moves the
// total along a step by its fixed pull, which the change keeps to its own
// rounding, and cannot flatten the group's balance beyond that.
Real resolved_total(std::span<const Real> distance, const LoadedPoints& points, Real reach) {
    Real t = 0.0L;
    for (std::size_t i = 0; i < distance.size(); ++i)
        t += points.w(i) * std::min(distance[i], reach);
    return t;
}

}  // namespace

// The total's first and second derivatives at an estimate, every term its
// own; the points the estimate stands on enter as their load only.
struct WeberTotal::Slope {
    Real gx = 0.0L;
    Real gy = 0.0L;
    Real h11 = 0.0L;
    Real h12 = 0.0L;
    Real h22 = 0.0L;
    // sum of load over distance: no direction changes the gradient faster
    Real curvature = 0.0L;
    Real loads = 0.0L;
    Real loads_on = 0.0L;
    std::vector<Real> distance;
    std::vector<Real> ux;
    std::vector<Real> uy;
};

WeberTotal::WeberTotal(const LoadedPoints& points, long double threshold)
    : points_(points), threshold_(threshold) {}

WeberTotal::Slope WeberTotal::slope(Location at) const {
    const std::size_t n = points_.size();
    Slope s;
    s.distance.resize(n);
    s.ux.resize(n);
    s.uy.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Real dx = at.x - points_.x(i);
        const Real dy = at.y - points_.y(i);
        const Real d = std::sqrt(dx * dx + dy * dy);
        s.distance[i] = d;
        s.loads += points_.w(i);
        if (d == 0.0L) {
            s.loads_on += points_.w(i);
            s.ux[i] = s.uy[i] = 0.0L;
            continue;
        }
        const Real ux = dx / d;
        const Real uy = dy / d;
        const Real c = points_.w(i) / d;
        s.ux[i] = ux;
        s.uy[i] = uy;
        s.gx += points_.w(i) * ux;
        s.gy += points_.w(i) * uy;
        s.h11 += c * (1.0L - ux * ux);
        s.h12 -= c * ux * uy;
        s.h22 += c * (1.0L - uy * uy);
        s.curvature += c;
    }
    return s;
}

long double WeberTotal::total(Location at) const {
    Real t = 0.0L;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Real dx = at.x - points_.x(i);
        const Real dy = at.y - points_.y(i);
        t += points_.w(i) * std::sqrt(dx * dx + dy * dy);
    }
    return t;
}

// The total at `to` less the total at `from`, each term's change formed as
// (|b|^2 - |a|^2) / (|b| + |a|) so that it keeps its digits however close
// the two estimates lie; `rounding` bounds the error of the sum.
long double WeberTotal::change(Location from, Location to, long double& rounding) const {
    const Real mx = to.x - from.x;
    const Real my = to.y - from.y;
    Real sum = 0.0L;
    Real size = 0.0L;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Real ax = from.x - points_.x(i);
        const Real ay = from.y - points_.y(i);
        const Real bx = to.x - points_.x(i);
        const Real by = to.y - points_.y(i);
        const Real both = std::sqrt(ax * ax + ay * ay) + std::sqrt(bx * bx + by * by);
        if (both == 0.0L) continue;
        const Real term = points_.w(i) * (mx * (ax + bx) + my * (ay + by)) / both;
        sum += term;
        size += std::fabs(term);
    }
    rounding = 8.0L * EPSILON * size;
    return sum;
}

bool WeberTotal::lowers(Location from, Location to) const {
    Real rounding = 0.0L;
    return change(from, to, rounding) < -rounding;
}

std::optional<Location> WeberTotal::certified(Location at) const {
    const std::size_t n = points_.size();
    std::size_t nearest = 0;
    Real d_min = std::numeric_limits<Real>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const Real dx = at.x - points_.x(i);
        const Real dy = at.y - points_.y(i);
        const Real d = std::sqrt(dx * dx + dy * dy);
        if (d < d_min) {
            d_min = d;
            nearest = i;
        }
    }
    if (d_min <= threshold_) {
        // On the demand point: the others' resultant against its load.
        const Location point{points_.x(nearest), points_.y(nearest)};
        const Slope s = slope(point);
        if (std::hypot(s.gx, s.gy) <= s.loads_on) return point;
        return std::nullopt;
    }
    // Elsewhere, the gradient within its own rounding. A move of one unit in
    // the last place may change the gradient by far more beside a demand
    // point, whose unit vector swings with it, while the minimiser lies many
    // units away along the gradient: that allowance is left to the line
    // searches, which see such a minimiser.
    const Slope s = slope(at);
    if (std::hypot(s.gx, s.gy) <= 8.0L * EPSILON * s.loads) return at;
    return std::nullopt;
}

std::expected<std::optional<Location>, ko::py::RuntimeException> WeberTotal::descend(
    FloatSteps& steps, Location from, bool newton_only) const {
    const std::size_t n = points_.size();
    const auto work = static_cast<std::uint64_t>(n);
    const Slope s = slope(from);
    std::uint64_t done = SLOPE_WORK * work;
    const Real reach = newton_only ? 0.0L : group_reach(s.distance);
    const Real counts =
        newton_only ? 0.0L : TOTAL_DIGITS * resolved_total(s.distance, points_, reach);

    std::optional<Location> best;
    Real best_change = 0.0L;
    // Along `v` from `from`, first `length` times v: halved until the total
    // falls beyond its rounding, then doubled while it falls further.
    auto search = [&](Real vx, Real vy, Real length) {
        if (!std::isfinite(vx * length) || !std::isfinite(vy * length)) return;
        auto at = [&](Real t) { return Location{from.x + t * vx, from.y + t * vy}; };
        auto falls = [&](Location to, Real& by) {
            Real rounding = 0.0L;
            by = change(from, to, rounding);
            done += TRIAL_WORK * work;
            return by < -(rounding + counts);
        };
        Real t = length;
        Real by = 0.0L;
        bool found = false;
        for (int i = 0; i < HALVINGS; ++i, t /= 2.0L) {
            const Location to = at(t);
            if (to == from) return;
            if (falls(to, by)) {
                found = true;
                break;
            }
        }
        if (!found) return;
        for (int i = 0; i < DOUBLINGS; ++i) {
            Real further = 0.0L;
            const Location to = at(2.0L * t);
            if (!std::isfinite(to.x) || !std::isfinite(to.y) || !falls(to, further) ||
                !(further < by))
                break;
            t *= 2.0L;
            by = further;
        }
        if (by < best_change) {
            best_change = by;
            best = at(t);
        }
    };

    if (s.loads_on == 0.0L) {
        // Newton's step on the smooth total, where its curvature is positive.
        const Real det = s.h11 * s.h22 - s.h12 * s.h12;
        if (det > 0.0L && s.h11 > 0.0L)
            search(-(s.h22 * s.gx - s.h12 * s.gy) / det, -(s.h11 * s.gy - s.h12 * s.gx) / det,
                   1.0L);
        if (!newton_only && s.curvature > 0.0L) search(-s.gx, -s.gy, 1.0L / s.curvature);
    }
    if (!newton_only) {
        // Groups of the nearest points (the point the estimate stands on
        // among them) that the others pull off as one.
        const std::size_t grouped = std::min(n, GROUPED);
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::partial_sort(
            order.begin(), order.begin() + static_cast<std::ptrdiff_t>(grouped), order.end(),
            [&](std::size_t a, std::size_t b) { return s.distance[a] < s.distance[b]; });
        // The rest's curvature is summed from the far side: the group's own
        // terms, load over a tiny distance, would swamp it.
        Real rest_curvature = 0.0L;
        for (std::size_t m = grouped; m < n; ++m) {
            const std::size_t i = order[m];
            if (s.distance[i] > 0.0L) rest_curvature += points_.w(i) / s.distance[i];
        }
        Real gx = s.gx;
        Real gy = s.gy;
        Real load = 0.0L;
        for (std::size_t m = 0; m + 1 < grouped; ++m) {
            const std::size_t i = order[m];
            gx -= points_.w(i) * s.ux[i];
            gy -= points_.w(i) * s.uy[i];
            load += points_.w(i);
            if (!(s.distance[order[m + 1]] >= APART * s.distance[i])) continue;
            const Real pull = std::hypot(gx, gy);
            if (!(pull > load)) continue;
            Real curvature = rest_curvature;
            for (std::size_t j = m + 1; j < grouped; ++j)
                curvature += points_.w(order[j]) / s.distance[order[j]];
            search(-gx / pull, -gy / pull, (pull - load) / curvature);
        }
    }
    if (!newton_only && std::isfinite(reach)) {
        // A group the rest cannot pull off holds the minimiser among its
        // points; seen from afar, where the group is one point to the total,
        // only a step into it tells them apart.
        Real gx = s.gx;
        Real gy = s.gy;
        Real load = 0.0L;
        Real mx = 0.0L;
        Real my = 0.0L;
        Real nearest = reach;
        for (std::size_t i = 0; i < n; ++i) {
            if (!(s.distance[i] <= reach)) continue;
            gx -= points_.w(i) * s.ux[i];
            gy -= points_.w(i) * s.uy[i];
            load += points_.w(i);
            mx += points_.w(i) * points_.x(i);
            my += points_.w(i) * points_.y(i);
            nearest = std::min(nearest, s.distance[i]);
        }
        if (2.0L * nearest >= reach && !(std::hypot(gx, gy) > load))
            search(mx / load - from.x, my / load - from.y, 1.0L);
    }
    // A search that finds no descent only judges the estimate, which the
    // iteration has paid for; the work of one that moves it is charged.
    if (!best) return best;
    charge_work(steps, done);
    if (steps.failed()) return std::unexpected(steps.failure().error());
    return best;
}

Location WeberTotal::polished(FloatSteps& steps, Location at) const {
    Slope s = slope(at);
    for (int k = 0; k < POLISHING_STEPS && s.loads_on == 0.0L; ++k) {
        const Real det = s.h11 * s.h22 - s.h12 * s.h12;
        if (!(det > 0.0L)) break;
        const Location next{at.x - (s.h22 * s.gx - s.h12 * s.gy) / det,
                            at.y - (s.h11 * s.gy - s.h12 * s.gx) / det};
        if (next == at) break;
        Slope t = slope(next);
        charge_work(steps, SLOPE_WORK * points_.size());
        if (!(t.loads_on == 0.0L && std::hypot(t.gx, t.gy) < std::hypot(s.gx, s.gy))) break;
        at = next;
        s = std::move(t);
    }
    return at;
}

std::optional<WeberTotal::Nearness> WeberTotal::nearness(Location at) const {
    const Slope s = slope(at);
    if (s.loads_on > 0.0L) return std::nullopt;
    Real nearest = std::numeric_limits<Real>::infinity();
    // How fast the curvature may change: each term's second derivative moves
    // by at most 3 w_i / d_i^2 per unit of distance.
    Real swing = 0.0L;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        nearest = std::min(nearest, s.distance[i]);
        swing += points_.w(i) / (s.distance[i] * s.distance[i]);
    }
    const Real mean = (s.h11 + s.h22) / 2.0L;
    const Real least = mean - std::hypot((s.h11 - s.h22) / 2.0L, s.h12);
    // The gradient with its rounding: each term off by a few units in the
    // last place of its load.
    const Real gradient = std::hypot(s.gx, s.gy) + 16.0L * EPSILON * s.loads;
    if (!(least > 64.0L * EPSILON * s.curvature)) return std::nullopt;
    // Within `distance` of `at`, where no point lies nearer than 7/8 of its
    // distance now, the curvature falls by at most 4 swing distance, held to
    // half the least: there the total curves at least least / 2, so the
    // minimiser lies within gradient / (least / 2).
    const Real distance = 2.0L * gradient / least;
    if (!(distance <= nearest / 8.0L) || !(4.0L * swing * distance <= least / 2.0L))
        return std::nullopt;
    return Nearness{distance, gradient * distance};
}

long double WeberTotal::gradient_in_roundings(Location at) const {
    const Slope s = slope(at);
    return std::hypot(s.gx, s.gy) / (16.0L * EPSILON * s.loads);
}

}  // namespace ie::procedures
