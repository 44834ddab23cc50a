#include "procedures/facility_location/near_point.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "num/hypot.h"

namespace ie::procedures {

namespace {

// Halvings of a step that raises the total before the estimate is taken as
// the lowest the total can tell: past them the step is below its rounding.
constexpr int HALVINGS = 60;
// Bisections of the model's root in |q|, from a bracket within long double.
constexpr int BISECTIONS = 200;
// The estimate is the minimiser to the digits shown when the model's
// minimiser lies within this part of the coordinates' scale (12 significant
// digits, with room).
constexpr double SHOWN = 1e-12;

// Charges n steps at once, or one by one until the budget refuses, so the
// work limit stops the body at the same count as operators would.
void charge(FloatSteps& steps, std::uint64_t n) {
    if (steps.charge_done(n)) return;
    for (std::uint64_t i = 0; i < n && !steps.failed(); ++i)
        (void)steps.add(0.0, 0.0);
}

// q = -(H + mu I)^-1 g for the 2 x 2 model.
void solve(long double h11, long double h12, long double h22, long double gx, long double gy,
           long double mu, long double& qx, long double& qy) {
    const long double a = h11 + mu;
    const long double c = h22 + mu;
    const long double det = a * c - h12 * h12;
    qx = -(c * gx - h12 * gy) / det;
    qy = -(a * gy - h12 * gx) / det;
}

}  // namespace

// The points outside the neighbourhood as a second-order model at the
// estimate: gradient g, Hessian h (h11, h12, h22); the neighbourhood's summed
// load and anchor point when there is one.
struct NearPoint::Model {
    long double gx = 0.0L;
    long double gy = 0.0L;
    long double h11 = 0.0L;
    long double h12 = 0.0L;
    long double h22 = 0.0L;
    long double load = 0.0L;
    double ax = 0.0;
    double ay = 0.0;
    bool near = false;
};

NearPoint::NearPoint(const FloatList& x, const FloatList& y, const FloatList& w, double scale,
                     double threshold)
    : x_(x), y_(y), w_(w), scale_(scale), threshold_(threshold) {}

// Point j belongs to the neighbourhood of point k when the two lie within the
// stop threshold of each other: seen from any estimate the iteration can
// tell apart, they are one point of their summed load. Points farther apart
// keep their own terms, so that the model of a minimiser is exact to first
// order at the minimiser itself.
bool NearPoint::in_neighbourhood(std::size_t k, std::size_t j) const {
    return ko::num::hypot_kernel(x_[j] - x_[k], y_[j] - y_[k]) <= threshold_;
}

// The nearest point to (cx, cy) when the terms of its neighbourhood, load
// over distance, outweigh all the others together: then they decide the step.
std::optional<std::size_t> NearPoint::deciding_point(double cx, double cy) const {
    const std::size_t n = x_.size();
    std::size_t nearest = 0;
    double d_min = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < n; ++j) {
        const double d = ko::num::hypot_kernel(cx - x_[j], cy - y_[j]);
        if (d < d_min) {
            d_min = d;
            nearest = j;
        }
    }
    double inside = 0.0;
    double outside = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const double d = ko::num::hypot_kernel(cx - x_[j], cy - y_[j]);
        if (in_neighbourhood(nearest, j))
            inside += (d > 0.0) ? w_[j] / d : std::numeric_limits<double>::infinity();
        else
            outside += w_[j] / d;
    }
    if (inside > outside) return nearest;
    return std::nullopt;
}

NearPoint::Model NearPoint::model(double cx, double cy) const {
    Model m;
    const std::optional<std::size_t> k = deciding_point(cx, cy);
    if (k) {
        m.ax = x_[*k];
        m.ay = y_[*k];
        m.near = true;
    }
    for (std::size_t j = 0; j < x_.size(); ++j) {
        const long double dx = static_cast<long double>(cx) - x_[j];
        const long double dy = static_cast<long double>(cy) - y_[j];
        const long double d = std::hypot(dx, dy);
        if ((k && in_neighbourhood(*k, j)) || d == 0.0L) {
            m.load += w_[j];
            continue;
        }
        const long double ux = dx / d;
        const long double uy = dy / d;
        const long double c = w_[j] / d;
        m.gx += w_[j] * ux;
        m.gy += w_[j] * uy;
        m.h11 += c * (1.0L - ux * ux);
        m.h12 -= c * ux * uy;
        m.h22 += c * (1.0L - uy * uy);
    }
    if (m.near) {
        // The model's gradient at the anchor rather than at the estimate.
        const long double ex = static_cast<long double>(m.ax) - cx;
        const long double ey = static_cast<long double>(m.ay) - cy;
        m.gx += m.h11 * ex + m.h12 * ey;
        m.gy += m.h12 * ex + m.h22 * ey;
    }
    return m;
}

Location NearPoint::model_minimiser(double cx, double cy) const {
    const Model m = model(cx, cy);
    long double qx = 0.0L;
    long double qy = 0.0L;
    if (!m.near) {
        solve(m.h11, m.h12, m.h22, m.gx, m.gy, 0.0L, qx, qy);
        return {static_cast<double>(cx + qx), static_cast<double>(cy + qy)};
    }
    if (std::hypot(m.gx, m.gy) > m.load) {
        // mu |q(mu)| rises from 0 to |g| as mu grows: its root at the load
        // gives |q| = load / mu.
        auto excess = [&](long double mu) {
            long double px = 0.0L;
            long double py = 0.0L;
            solve(m.h11, m.h12, m.h22, m.gx, m.gy, mu, px, py);
            return mu * std::hypot(px, py) - m.load;
        };
        long double lo = 1.0L;
        long double hi = 1.0L;
        for (int i = 0; i < 4000 && excess(hi) <= 0.0L; ++i)
            hi *= 2.0L;
        for (int i = 0; i < 4000 && excess(lo) > 0.0L; ++i)
            lo /= 2.0L;
        for (int i = 0; i < BISECTIONS; ++i) {
            const long double mid = std::sqrt(lo * hi);
            if (mid <= lo || mid >= hi) break;
            (excess(mid) > 0.0L ? hi : lo) = mid;
        }
        solve(m.h11, m.h12, m.h22, m.gx, m.gy, hi, qx, qy);
    }
    return {static_cast<double>(m.ax + qx), static_cast<double>(m.ay + qy)};
}

long double NearPoint::total(double px, double py) const {
    long double t = 0.0L;
    for (std::size_t j = 0; j < x_.size(); ++j)
        t += w_[j] *
             std::hypot(static_cast<long double>(px) - x_[j], static_cast<long double>(py) - y_[j]);
    return t;
}

bool NearPoint::is_minimiser(double cx, double cy) const {
    const Location to = model_minimiser(cx, cy);
    // Not finite (a singular model) is not shown to be the minimiser.
    return ko::num::hypot_kernel(to.x - cx, to.y - cy) <= SHOWN * scale_;
}

std::expected<NearMove, ko::py::RuntimeException> NearPoint::step(FloatSteps& steps, double cx,
                                                                  double cy) const {
    Location to = model_minimiser(cx, cy);
    // The model's work, the totals compared and the 2 x 2 root: some 40
    // operations a point and a fixed few hundred.
    charge(steps, 40 * x_.size() + 600);
    if (steps.failed()) return std::unexpected(steps.failure().error());
    if (!std::isfinite(to.x) || !std::isfinite(to.y)) return NearMove{{cx, cy}, false};
    const long double before = total(cx, cy);
    // A step that leaves the total as it was, to the total's rounding (a sum
    // of n terms, each within a few units in the last place), is taken: close
    // to the minimiser the change is below that rounding, while the model
    // still knows where the minimiser lies.
    const long double highest = before + before * std::numeric_limits<long double>::epsilon() *
                                             static_cast<long double>(x_.size() + 16);
    for (int i = 0; i < HALVINGS && !(total(to.x, to.y) <= highest); ++i) {
        to = {cx + (to.x - cx) / 2.0, cy + (to.y - cy) / 2.0};
        charge(steps, 3 * x_.size());
    }
    if (steps.failed()) return std::unexpected(steps.failure().error());
    if (!(total(to.x, to.y) <= highest) || to == Location{cx, cy}) return NearMove{{cx, cy}, false};
    return NearMove{to, true};
}

}  // namespace ie::procedures
