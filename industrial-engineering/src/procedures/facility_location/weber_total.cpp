#include "procedures/facility_location/weber_total.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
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
// The work of a line search's trial, a slope and a total, in operations per
// point, charged as the runtime charges its operators.
constexpr std::uint64_t TRIAL_WORK = 12;
constexpr std::uint64_t SLOPE_WORK = 20;

// Charges n steps at once, or one by one until the budget refuses, so the
// work limit stops the body at the same count as operators would.
void charge(FloatSteps& steps, std::uint64_t n) {
    if (steps.charge_done(n)) return;
    for (std::uint64_t i = 0; i < n && !steps.failed(); ++i)
        (void)steps.add(0.0, 0.0);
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

WeberTotal::WeberTotal(const FloatList& x, const FloatList& y, const FloatList& w, double threshold)
    : x_(x), y_(y), w_(w), threshold_(threshold) {}

WeberTotal::Slope WeberTotal::slope(Location at) const {
    const std::size_t n = x_.size();
    Slope s;
    s.distance.resize(n);
    s.ux.resize(n);
    s.uy.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Real dx = static_cast<Real>(at.x) - x_[i];
        const Real dy = static_cast<Real>(at.y) - y_[i];
        const Real d = std::sqrt(dx * dx + dy * dy);
        s.distance[i] = d;
        s.loads += w_[i];
        if (d == 0.0L) {
            s.loads_on += w_[i];
            s.ux[i] = s.uy[i] = 0.0L;
            continue;
        }
        const Real ux = dx / d;
        const Real uy = dy / d;
        const Real c = w_[i] / d;
        s.ux[i] = ux;
        s.uy[i] = uy;
        s.gx += w_[i] * ux;
        s.gy += w_[i] * uy;
        s.h11 += c * (1.0L - ux * ux);
        s.h12 -= c * ux * uy;
        s.h22 += c * (1.0L - uy * uy);
        s.curvature += c;
    }
    return s;
}

long double WeberTotal::total(Location at) const {
    Real t = 0.0L;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        const Real dx = static_cast<Real>(at.x) - x_[i];
        const Real dy = static_cast<Real>(at.y) - y_[i];
        t += w_[i] * std::sqrt(dx * dx + dy * dy);
    }
    return t;
}

// The total at `to` less the total at `from`, each term's change formed as
// (|b|^2 - |a|^2) / (|b| + |a|) so that it keeps its digits however close
// the two estimates lie; `rounding` bounds the error of the sum.
long double WeberTotal::change(Location from, Location to, long double& rounding) const {
    const Real mx = static_cast<Real>(to.x) - from.x;
    const Real my = static_cast<Real>(to.y) - from.y;
    Real sum = 0.0L;
    Real size = 0.0L;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        const Real ax = static_cast<Real>(from.x) - x_[i];
        const Real ay = static_cast<Real>(from.y) - y_[i];
        const Real bx = static_cast<Real>(to.x) - x_[i];
        const Real by = static_cast<Real>(to.y) - y_[i];
        const Real both = std::sqrt(ax * ax + ay * ay) + std::sqrt(bx * bx + by * by);
        if (both == 0.0L) continue;
        const Real term = w_[i] * (mx * (ax + bx) + my * (ay + by)) / both;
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
    const std::size_t n = x_.size();
    std::size_t nearest = 0;
    Real d_min = std::numeric_limits<Real>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const Real dx = static_cast<Real>(at.x) - x_[i];
        const Real dy = static_cast<Real>(at.y) - y_[i];
        const Real d = std::sqrt(dx * dx + dy * dy);
        if (d < d_min) {
            d_min = d;
            nearest = i;
        }
    }
    if (d_min <= threshold_) {
        // On the demand point: the others' resultant against its load.
        const Location point{x_[nearest], y_[nearest]};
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
    const std::size_t n = x_.size();
    const auto work = static_cast<std::uint64_t>(n);
    const Slope s = slope(from);
    std::uint64_t done = SLOPE_WORK * work;
    const Real counts = newton_only ? 0.0L : TOTAL_DIGITS * total(from);

    std::optional<Location> best;
    Real best_change = 0.0L;
    // Along `v` from `from`, first `length` times v: halved until the total
    // falls beyond its rounding, then doubled while it falls further.
    auto search = [&](Real vx, Real vy, Real length) {
        if (!std::isfinite(vx * length) || !std::isfinite(vy * length)) return;
        auto at = [&](Real t) {
            return Location{static_cast<double>(from.x + t * vx),
                            static_cast<double>(from.y + t * vy)};
        };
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
            if (s.distance[i] > 0.0L) rest_curvature += w_[i] / s.distance[i];
        }
        Real gx = s.gx;
        Real gy = s.gy;
        Real load = 0.0L;
        for (std::size_t m = 0; m + 1 < grouped; ++m) {
            const std::size_t i = order[m];
            gx -= w_[i] * s.ux[i];
            gy -= w_[i] * s.uy[i];
            load += w_[i];
            if (!(s.distance[order[m + 1]] >= APART * s.distance[i])) continue;
            const Real pull = std::hypot(gx, gy);
            if (!(pull > load)) continue;
            Real curvature = rest_curvature;
            for (std::size_t j = m + 1; j < grouped; ++j)
                curvature += w_[order[j]] / s.distance[order[j]];
            search(-gx / pull, -gy / pull, (pull - load) / curvature);
        }
    }
    // A search that finds no descent only judges the estimate, which the
    // iteration has paid for; the work of one that moves it is charged.
    if (!best) return best;
    charge(steps, done);
    if (steps.failed()) return std::unexpected(steps.failure().error());
    return best;
}

}  // namespace ie::procedures
