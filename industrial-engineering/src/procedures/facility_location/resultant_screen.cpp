#include "procedures/facility_location/resultant_screen.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ranges>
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
    // How far the exact test's pulls of pairs too close for the bound may lie
    // from the screen's, in the exact test's units (see add_scaled_pulls).
    long double unsure = 0.0L;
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

// A part of a difference below 2^-60 of the larger is taken as 0: it changes
// the pull by less than 2^-59 of its load, which the bound holds, and its
// scaled value, square and product, below the normal doubles where the parts
// lie hundreds of powers of ten apart, would take the processor's slow road
// for subnormal numbers on every such pair. The part itself is raised to be
// compared, not the larger lowered, which near the bottom of the normal range
// would be subnormal itself; a plain choice, which the compiler makes without
// a branch, as which part is the smaller is a coin toss in such a layout.
constexpr double SMALLEST_PART = 0x1p-60;

double part_of(double v, double larger) {
    return std::fabs(v) / SMALLEST_PART >= larger ? v : 0.0;
}

// add_pulls on each difference brought to [1, 2) in its larger part by a
// power of two, whose square can neither underflow nor overflow; false where
// a difference reaches 2^1022. Where the exact test's distance lies below the
// normal doubles, or its product of load and difference may underflow, its
// pull is off by more than the bound's units in the last place: the
// distance by up to 2^-1074, the product and the quotient by up to 2^-1075
// each. Such a pair adds (2 w_j + 2) 2^-1074 / |larger part| + 2^-1074 to
// `unsure` for each axis, a bound on all of them, and is screened all the
// same: the pairs of a layout's tiniest points then leave the other pulls
// screened, at the cost of a wider bound on the point itself.
//
// The points j are given as spans, their coordinates times 2^scale (and
// (xi, yi), point i's, likewise): the pulls are the same at any power of two,
// and the thresholds are taken at it.
struct Pulling {
    std::span<const double> x;
    std::span<const double> y;
    std::span<const double> frame_w;
    std::span<const double> w;
    int scale = 0;
};

// With `Masked` false the parts are taken as they are: for balanced points
// (see ResultantScreen::balanced_) no part of a difference lies so far below
// the larger that its square or product leaves the normal doubles.
template <bool Masked>
bool add_scaled_pulls(double xi, double yi, const Pulling& p, std::size_t from, std::size_t to,
                      Sums& s) {
    const double least = std::ldexp(DBL_MIN, p.scale);
    const double widest = p.scale > 0 ? DBL_MAX : 0x1p1022;
    const long double subnormal = std::ldexp(1.0L, p.scale - 1074);
    double rx[2] = {0.0, 0.0};
    double ry[2] = {0.0, 0.0};
    bool apart = true;
    for (std::size_t j = from; j < to; ++j) {
        const double dx = xi - p.x[j];
        const double dy = yi - p.y[j];
        // larger > 0: the points are distinct
        const double larger = std::max(std::fabs(dx), std::fabs(dy));
        apart = apart && larger <= widest;
        if (larger < least || (p.w[j] != 0.0 && p.frame_w[j] * larger < 2.0 * least))
            s.unsure +=
                2.0L * ((2.0L * p.frame_w[j] + 2.0L) * subnormal / larger + 0x1p-1074L);
        const double by = inverse_power_of(larger);
        const double a = (Masked ? part_of(dx, larger) : dx) * by;
        const double b = (Masked ? part_of(dy, larger) : dy) * by;
        const double pull = p.w[j] / std::sqrt(a * a + b * b);
        rx[j & 1] += pull * a;
        ry[j & 1] += pull * b;
    }
    if (!apart) return false;
    s.x += rx[0] + rx[1];
    s.y += ry[0] + ry[1];
    return true;
}

// Points whose coordinates both lie below 2^-TINY_POWER are tiny: their
// differences with each other may fall below the normal doubles, whose
// arithmetic takes the processor's slow road, so a tiny point's pulls from
// the other tiny points are taken on their coordinates times 2^TINY_POWER.
constexpr int TINY_POWER = 900;
constexpr int BALANCE = 400;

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
    power_ = power;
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
    // Where every point's two coordinates are non-zero and within 2^BALANCE
    // of each other, a difference's smaller part is 0 or at least 2^-BALANCE
    // of the larger and a unit in the last place of a coordinate, never below
    // 2^-(BALANCE + 54) of it: its square and product stay normal.
    balanced_ = std::ranges::all_of(std::views::iota(std::size_t{0}, n), [&](std::size_t i) {
        return x[i] != 0.0 && y[i] != 0.0 && std::abs(std::ilogb(x[i]) - std::ilogb(y[i])) < BALANCE;
    });
    for (std::size_t i = 0; i < n; ++i) {
        const bool tiny =
            std::max(std::fabs(x[i]), std::fabs(y[i])) < std::ldexp(1.0, -TINY_POWER);
        Gathered& kind = tiny ? tiny_ : others_;
        kind.x.push_back(tiny ? std::ldexp(x[i], TINY_POWER) : x[i]);
        kind.y.push_back(tiny ? std::ldexp(y[i], TINY_POWER) : y[i]);
        kind.frame_w.push_back(w[i]);
        kind.w.push_back(pulling_[i]);
        kind.index.push_back(i);
    }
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
    // own scaled load, are added besides, and 2^-58 of the loads' sum for the
    // smaller parts taken as 0. Plain pulls need no more: every load they take
    // is at least LIGHT_LOAD.
    const double count = static_cast<double>(n);
    // The light points' pulls, left out, are added whole.
    bound_ = static_cast<double>(std::min<long double>(
        (4.0L * count + 64.0L) * DBL_EPSILON * loads + 4.0L * SMALLEST_PART * loads +
            (2.0L * count + 2.0L) * 0x1p-1070L + light,
        DBL_MAX));
    active_ = true;
}

bool ResultantScreen::certainly_pulled_off(std::size_t i) const {
    if (!active_) return false;
    Sums s;
    const auto at = std::ranges::lower_bound(tiny_.index, i);
    if (at != tiny_.index.end() && *at == i) {
        // A tiny point: the other tiny ones at 2^TINY_POWER, the rest as given.
        const auto k = static_cast<std::size_t>(at - tiny_.index.begin());
        const Pulling tiny{tiny_.x, tiny_.y, tiny_.frame_w, tiny_.w, TINY_POWER};
        const Pulling rest{others_.x, others_.y, others_.frame_w, others_.w, 0};
        if (!add_scaled_pulls<true>(tiny_.x[k], tiny_.y[k], tiny, 0, k, s) ||
            !add_scaled_pulls<true>(tiny_.x[k], tiny_.y[k], tiny, k + 1, tiny_.x.size(), s) ||
            !add_scaled_pulls<true>(x_[i], y_[i], rest, 0, others_.x.size(), s))
            return false;
        const long double unsure = std::ldexp(s.unsure, -power_);
        return ko::num::hypot_kernel(s.x, s.y) - bound_ - unsure > loads_[i];
    }
    const Pulling all{x_.values(), y_.values(), w_.values(), pulling_, 0};
    bool scaled = !plain_;
    for (std::size_t from = 0; from < x_.size(); from += BLOCK) {
        const std::size_t to = std::min(from + BLOCK, x_.size());
        for (const auto& [lo, hi] :
             {std::pair{from, std::min(i, to)}, std::pair{std::max(from, i + 1), to}}) {
            if (lo >= hi) continue;
            if (!scaled && add_pulls(x_, y_, pulling_, i, lo, hi, s)) continue;
            scaled = true;
            const bool added = balanced_ ? add_scaled_pulls<false>(x_[i], y_[i], all, lo, hi, s)
                                         : add_scaled_pulls<true>(x_[i], y_[i], all, lo, hi, s);
            if (!added) return false;
        }
    }
    const long double unsure = std::ldexp(s.unsure, -power_);
    return ko::num::hypot_kernel(s.x, s.y) - bound_ - unsure > loads_[i];
}

}  // namespace ie::procedures
