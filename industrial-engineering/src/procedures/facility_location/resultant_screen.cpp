#include "procedures/facility_location/resultant_screen.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "num/hypot.h"

namespace ie::procedures {

namespace {

// Below this squared distance the plain square may underflow and lose its
// relative accuracy, above the other it may overflow: the pull is formed
// again on the difference scaled by its larger part.
constexpr double SMALLEST_SQUARED_DISTANCE = 1e-290;
// Coordinates up to this keep every plain squared distance below 1e290.
constexpr double LARGEST_PLAIN_COORDINATE = 1e144;
// The smallest distance a plain pull is formed at, and a load times it that
// keeps the exact test's product of load and difference normal.
constexpr double SMALLEST_PLAIN_DISTANCE = 1e-145;
constexpr double SMALLEST_PRODUCT = 4.0 * DBL_MIN;
// Loads below this (in the frame's units) could make the exact test's plain
// product underflow: their pulls are left out of the screen's sums and
// bounded instead, by their load and an underflow's worth each (half the
// smallest subnormal over a scaled pull's least distance, the smallest
// normal double), so that one light point leaves every other pull plain.
constexpr double LIGHT_LOAD = SMALLEST_PRODUCT / SMALLEST_PLAIN_DISTANCE;
constexpr long double LIGHT_UNDERFLOW = 0x1p-1075L / DBL_MIN;

struct Sums {
    double x = 0.0;
    double y = 0.0;
};

// Adds the pulls of points [from, to) on point i; false where some
// squared distance may have underflowed. Two running sums per axis let the
// additions overlap; the bound holds for any order of summation.
bool add_pulls(const FloatList& x, const FloatList& y, std::span<const double> w, std::size_t i,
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

// 2^-e for a normal double v in [2^e, 2^(e+1)) with e < 1023: its exponent
// field mirrored, so that v times it lies in [1, 2), exactly.
double inverse_power_of(double v) {
    constexpr std::uint64_t exponent_field = 0x7ff0000000000000u;
    constexpr std::uint64_t mirror = std::uint64_t{2046} << 52;
    return std::bit_cast<double>(mirror - (std::bit_cast<std::uint64_t>(v) & exponent_field));
}

// add_pulls on each difference brought to [1, 2) in its larger part by a
// power of two, whose square can neither underflow nor overflow. A pull counts
// only where the exact test's distance is a normal double below 2^1022 and
// its product of load and difference keeps its relative accuracy or its
// underflow lies below a unit in the last place of the load (see the bound);
// false where one does not.
bool add_scaled_pulls(const FloatList& x, const FloatList& y, const FloatList& frame_w,
                      std::span<const double> w, std::size_t i, std::size_t from, std::size_t to,
                      Sums& s) {
    double rx[2] = {0.0, 0.0};
    double ry[2] = {0.0, 0.0};
    bool apart = true;
    for (std::size_t j = from; j < to; ++j) {
        const double dx = x[i] - x[j];
        const double dy = y[i] - y[j];
        // larger > 0: the points are distinct
        const double larger = std::max(std::fabs(dx), std::fabs(dy));
        apart = apart && larger >= DBL_MIN && larger <= 0x1p1022 &&
                (w[j] == 0.0 || frame_w[j] * larger >= 2.0 * DBL_MIN);
        const double by = inverse_power_of(larger);
        const double a = dx * by;
        const double b = dy * by;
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

}  // namespace

ResultantScreen::ResultantScreen(const FloatList& x, const FloatList& y, const FloatList& w)
    : x_(x), y_(y), w_(w) {
    const std::size_t n = x.size();
    if (n < SCREEN_FROM_POINTS) return;
    const double heaviest = *std::ranges::max_element(w.values());
    const int power = std::ilogb(heaviest);
    double largest = 0.0;
    double loads = 0.0;
    long double light = 0.0L;
    loads_.resize(n);
    pulling_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        loads_[i] = std::ldexp(w[i], -power);
        loads += loads_[i];
        pulling_[i] = w[i] < LIGHT_LOAD ? 0.0 : loads_[i];
        if (w[i] != 0.0 && w[i] < LIGHT_LOAD)
            light += (1.0L + 4.0L * DBL_EPSILON) * loads_[i] + std::ldexp(LIGHT_UNDERFLOW, -power);
        largest = std::max({largest, std::fabs(x[i]), std::fabs(y[i])});
    }
    plain_ = largest <= LARGEST_PLAIN_COORDINATE;
    // Each term w_j d_j / |d| differs from the exact test's by a few units in
    // the last place of itself, and each of the two sums from its exact value
    // by at most n such units of the sum of the terms' sizes, which is at most
    // the sum of the loads; the two lengths of the resultants add two more.
    // (4n + 64) machine epsilons of the loads' sum holds all of that with room
    // to spare, in the loads' scaled units, where the exact test's are a power
    // of two of them. Where the exact test's product of a load and the
    // smaller difference underflows, it is off by at most half the smallest
    // subnormal double, and the load times the larger difference is at least
    // twice the smallest normal one (plain pulls: a distance of 1e-145 or
    // more times the lightest load, at least four times it): off by under half
    // a unit in the last place of the load after the division. A scaled load
    // that underflows, and a scaled difference's smaller part, are off by at
    // most 2^-1074 of a load or a pull near 1; n of those, and the point's
    // own scaled load, are added besides. Plain pulls need no more: every
    // load they take is at least LIGHT_LOAD.
    const double count = static_cast<double>(n);
    // The light points' pulls, left out, are added whole.
    bound_ = static_cast<double>(std::min<long double>(
        (4.0L * count + 64.0L) * DBL_EPSILON * loads + (2.0L * count + 2.0L) * 0x1p-1070L + light,
        DBL_MAX));
    active_ = true;
}

bool ResultantScreen::certainly_pulled_off(std::size_t i) const {
    if (!active_) return false;
    Sums s;
    bool scaled = !plain_;
    for (std::size_t from = 0; from < x_.size(); from += BLOCK) {
        const std::size_t to = std::min(from + BLOCK, x_.size());
        for (const auto& [lo, hi] :
             {std::pair{from, std::min(i, to)}, std::pair{std::max(from, i + 1), to}}) {
            if (lo >= hi) continue;
            if (!scaled && add_pulls(x_, y_, pulling_, i, lo, hi, s)) continue;
            scaled = true;
            if (!add_scaled_pulls(x_, y_, w_, pulling_, i, lo, hi, s)) return false;
        }
    }
    return ko::num::hypot_kernel(s.x, s.y) - bound_ > loads_[i];
}

}  // namespace ie::procedures
