#include "procedures/facility_location/resultant_screen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "num/hypot.h"

namespace ie::procedures {

namespace {

// Magnitudes up to this keep every product of a load and a difference of
// coordinates finite (2e150 * 1e150) and every sum of loads too.
constexpr double LARGEST_SCREENED = 1e150;
// Below this squared distance the plain square may underflow and lose its
// relative accuracy: the point's pulls are formed again on differences
// scaled by their larger part.
constexpr double SMALLEST_SQUARED_DISTANCE = 1e-290;
// What an underflowing term may be off by, with room (see the bound).
constexpr double UNDERFLOW_PER_TERM = 2e-172;

struct Sums {
    double x = 0.0;
    double y = 0.0;
};

// Adds the pulls of points [from, to) on point i; false where some
// squared distance may have underflowed. Two running sums per axis let the
// additions overlap; the bound holds for any order of summation.
bool add_pulls(const FloatList& x, const FloatList& y, const FloatList& w, std::size_t i,
               std::size_t from, std::size_t to, Sums& s) {
    double rx[2] = {0.0, 0.0};
    double ry[2] = {0.0, 0.0};
    bool apart = true;
    for (std::size_t j = from; j < to; ++j) {
        const double dx = x[i] - x[j];
        const double dy = y[i] - y[j];
        const double squared = dx * dx + dy * dy;
        apart = apart && squared >= SMALLEST_SQUARED_DISTANCE;
        const double pull = w[j] / std::sqrt(squared);
        rx[j & 1] += pull * dx;
        ry[j & 1] += pull * dy;
    }
    if (!apart) return false;
    s.x += rx[0] + rx[1];
    s.y += ry[0] + ry[1];
    return true;
}

// add_pulls on each difference divided by its larger part, whose square
// cannot underflow however near the points lie in the frame. A pull counts
// only where the exact test's product of load and difference keeps its
// relative accuracy or its underflow is below a unit in the last place of
// the load (see the bound); false where one does not.
bool add_scaled_pulls(const FloatList& x, const FloatList& y, const FloatList& w, std::size_t i,
                      std::size_t from, std::size_t to, Sums& s) {
    double rx[2] = {0.0, 0.0};
    double ry[2] = {0.0, 0.0};
    bool apart = true;
    for (std::size_t j = from; j < to; ++j) {
        const double dx = x[i] - x[j];
        const double dy = y[i] - y[j];
        // larger > 0: the points are distinct
        const double larger = std::max(std::fabs(dx), std::fabs(dy));
        apart = apart && (w[j] == 0.0 || w[j] * larger >= 2.0 * DBL_MIN);
        const double a = dx / larger;
        const double b = dy / larger;
        const double pull = w[j] / std::sqrt(a * a + b * b);
        rx[j & 1] += pull * a;
        ry[j & 1] += pull * b;
    }
    if (!apart) return false;
    s.x += rx[0] + rx[1];
    s.y += ry[0] + ry[1];
    return true;
}

// Points taken at once by the screen: from the first block with a squared
// distance that may underflow, the rest are taken on scaled differences.
constexpr std::size_t BLOCK = 512;

// The pulls of every other point on point i; false where the screen cannot
// bound them.
bool add_all_pulls(const FloatList& x, const FloatList& y, const FloatList& w, std::size_t i,
                   Sums& s) {
    bool scaled = false;
    for (std::size_t from = 0; from < x.size(); from += BLOCK) {
        const std::size_t to = std::min(from + BLOCK, x.size());
        for (const auto& [lo, hi] : {std::pair{from, std::min(i, to)},
                                    std::pair{std::max(from, i + 1), to}}) {
            if (lo >= hi) continue;
            if (!scaled && add_pulls(x, y, w, i, lo, hi, s)) continue;
            scaled = true;
            if (!add_scaled_pulls(x, y, w, i, lo, hi, s)) return false;
        }
    }
    return true;
}

}  // namespace

ResultantScreen::ResultantScreen(const FloatList& x, const FloatList& y, const FloatList& w)
    : x_(x), y_(y), w_(w) {
    const std::size_t n = x.size();
    if (n < SCREEN_FROM_POINTS) return;
    double loads = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(std::fabs(x[i]) <= LARGEST_SCREENED && std::fabs(y[i]) <= LARGEST_SCREENED &&
              w[i] <= LARGEST_SCREENED))
            return;
        loads += w[i];
    }
    // Each term w_j d_j / |d| differs from the exact test's by a few units in
    // the last place of itself, and each of the two sums from its exact value
    // by at most n such units of the sum of the terms' sizes, which is at most
    // the sum of the loads; the two lengths of the resultants add two more.
    // (4n + 64) machine epsilons of the loads' sum holds all of that with room
    // to spare. A term that underflows is off by up to half the smallest
    // subnormal besides: times a coordinate difference (up to 2e150) in the
    // screen's w / |d| * d, divided by a distance (at least 1e-145) in the
    // exact test's w * d / |d|, under 2e-174 a term either way; the absolute
    // part allows a hundred times that. On scaled differences the distance
    // may be far smaller, but the exact test's product then underflows only
    // in the smaller difference, with w_j times the larger at least twice the
    // smallest normal double: off by under half a unit in the last place of
    // w_j after the division, half a unit of the loads' sum in all.
    const double count = static_cast<double>(n);
    bound_ = (4.0 * count + 64.0) * DBL_EPSILON * loads + count * UNDERFLOW_PER_TERM;
    active_ = true;
}

bool ResultantScreen::certainly_pulled_off(std::size_t i) const {
    if (!active_) return false;
    Sums s;
    if (!add_all_pulls(x_, y_, w_, i, s)) return false;
    return ko::num::hypot_kernel(s.x, s.y) - bound_ > w_[i];
}

}  // namespace ie::procedures
