#include "procedures/facility_location/weber_line.h"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace ie::procedures {

namespace {

// Points further than this part of the layout's length from its line are
// left to the plane's own work, whose doubles see the curvature there.
constexpr long double BAND_PART = 0x1p-40L;
// Points within this part of the length of the line are near it: the total's
// slope along a segment is its loads' difference less parts of the squares
// of the points' distances across, which the line's frame keeps whole where
// the plane's pulls, each near its load, round them away. A minimiser is
// sought there, and answered only where its bound is proven.
constexpr long double NEAR_PART = 0x1p-8L;
// A product of doubles whose rounding error is itself a normal double.
constexpr double LEAST_EXACT_PRODUCT = 0x1p-900;
// Units in the last place of long double.
constexpr long double ULP = 0x1p-63L;
// The minimiser within this part of the location's size: far inside its
// 12th digit.
constexpr long double SETTLED_PART = 0x1p-56L;
// The most a minimiser's bound may reach, as a part of its size, for its 12
// digits to print: some hundred times below their last.
constexpr long double SHOWN_PART = 0x1p-44L;
// How near the ends of its segment the minimiser is looked for, as a part of
// the segment: nearer, it lies a hair from a demand point, the plane's work.
constexpr long double END_PART = 0x1p-30L;
// Steps of the search along the segment, and Newton's steps across it.
constexpr int ALONG_STEPS = 200;
constexpr int ACROSS_STEPS = 100;
// A Newton step across shorter than this part of the place is the last.
constexpr long double SETTLED_ACROSS = 0x1p-60L;
// The runtime's operators a pass over the points takes per point, as the
// slopes it stands for are charged.
constexpr std::uint64_t PASS_WORK = 20;

struct Sum {
    double value;
    double error;
};

Sum two_sum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// A sum of doubles held exactly as non-overlapping parts, smallest first.
class Expansion {
  public:
    void add(double x) {
        if (x == 0.0) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const Sum s = two_sum(x, parts_[i]);
            x = s.value;
            if (s.error != 0.0) parts_[kept++] = s.error;
        }
        parts_[kept] = x;
        size_ = kept + 1;
    }
    // a b exactly, where neither the product nor its rounding leaves the
    // normal doubles; false where it may.
    bool add_product(double a, double b) {
        const double p = a * b;
        if (p == 0.0) return a == 0.0 || b == 0.0;
        if (std::fabs(p) < LEAST_EXACT_PRODUCT || !std::isfinite(p)) return false;
        add(p);
        add(std::fma(a, b, -p));
        return true;
    }
    [[nodiscard]] long double value() const {
        long double v = 0.0L;
        for (std::size_t i = 0; i < size_; ++i)
            v += parts_[i];
        return v;
    }

  private:
    // Sixteen doubles at most are added, and the parts never outnumber them.
    std::array<double, 17> parts_{};
    std::size_t size_ = 0;
};

// A long double split into two doubles that sum to it exactly.
struct Split {
    double high;
    double low;
    explicit Split(long double v)
        : high(static_cast<double>(v)), low(static_cast<double>(v - static_cast<double>(v))) {}
};

// z 2^exponent, truncated to long double's 64 bits.
long double value_of(const mpz_class& z, long exponent) {
    if (z == 0) return 0.0L;
    mpz_class top = abs(z);
    const auto bits = static_cast<long>(mpz_sizeinbase(top.get_mpz_t(), 2));
    long shift = 0;
    if (bits > 64) {
        shift = bits - 64;
        top >>= static_cast<mp_bitcnt_t>(shift);
    }
    const auto units = static_cast<long double>(mpz_get_ui(top.get_mpz_t()));
    const long double v = std::ldexp(units, static_cast<int>(shift + exponent));
    return sgn(z) < 0 ? -v : v;
}

}  // namespace

// The points seen from one of them, the origin: t along the line, s across
// it, each t within t_error[j] of the exact projection.
struct Seen {
    std::size_t origin = 0;
    std::vector<long double> t;
    std::vector<long double> s;
    std::vector<long double> t_error;
    // The greatest |s| of all the points, and of those that set the line.
    long double widest = 0.0L;
    long double band = 0.0L;
};

struct LineLayout::Held {
    // The points, and the line's direction (bx, by) of length `length`.
    std::vector<double> px;
    std::vector<double> py;
    long double bx = 0.0L;
    long double by = 0.0L;
    long double length = 0.0L;
    // The points seen from the first point along the line.
    Seen first;
    std::vector<long double> w;
    // Points light enough to lie anywhere and lying off the band: they take
    // no part in choosing the line, its band or its segments, only in the
    // total's slope along it.
    std::vector<bool> off_line;
    // A segment is searched only where the points lie within this part of
    // its length from the line: a group whose width matches its gaps is a
    // point of the line seen from afar, not a segment of it.
    long double segment_band = INFINITY;
    // The points in order along the line, and each point's place in it.
    std::vector<std::size_t> order;
    std::vector<std::size_t> place;
    // Loads as whole numbers of 2^unit_exponent, and their sums in order
    // along the line.
    std::vector<mpz_class> units;
    std::vector<mpz_class> behind;
    long unit_exponent = 0;

    [[nodiscard]] const mpz_class& all() const { return behind.back(); }

    // The points seen from point `origin`, each dot and cross product with
    // the direction taken exactly: the points near the origin, whose
    // distances decide, keep every digit however far the rest lie. Nothing
    // where a product may leave the normal doubles.
    [[nodiscard]] std::optional<Seen> seen_from(std::size_t origin) const;

    // The total's slope along the line at t (strictly between two points),
    // where the line's slope is `slope`, with the place across it that is
    // least for that t.
    struct Along {
        long double slope;
        long double error;
        long double s;
        // How far the least place across may lie from `s`, and how fast it
        // moves with t.
        long double s_error;
        long double s_rate;
        bool sure;
    };
    Along along(const Seen& seen, long double at, long double line_slope, long double s_from) const;
    // Passes over the points taken by `along`, to be charged.
    mutable std::uint64_t passes = 0;

    [[nodiscard]] Location location(const Seen& seen, long double at, long double across) const {
        return {px[seen.origin] + (at * bx - across * by) / length,
                py[seen.origin] + (at * by + across * bx) / length};
    }

    // Each coordinate's digits ask of the place along the line only what
    // moving along it passes on to that coordinate: the line's slope against
    // its axis, and the least place across, which moves by at most `s_rate`
    // per unit along. A line along an axis leaves the small coordinate to
    // the place across, which carries it to its own digits however small
    // beside the other.
    struct Sizes {
        long double x;
        long double y;
    };
    // The rounding of each coordinate of the location at (at, across) seen
    // from the origin: below 2^44 of it no bound prints the coordinate.
    [[nodiscard]] Sizes roundings(const Seen& seen, long double at, long double across) const {
        const long double ux = std::fabs(bx) / length;
        const long double uy = std::fabs(by) / length;
        const long double a = std::fabs(at);
        const long double c = std::fabs(across);
        return {4.0L * ULP * (std::fabs(px[seen.origin]) + a * ux + c * uy),
                4.0L * ULP * (std::fabs(py[seen.origin]) + a * uy + c * ux)};
    }
    // How far along the line moves neither coordinate by more than its size:
    // a coordinate's own, or what its rounding lets a bound show where it is
    // smaller, so that the search ends.
    [[nodiscard]] long double along_size(const Seen& seen, long double at, long double across,
                                         long double s_rate) const {
        const Location near = location(seen, at, across);
        const Sizes rounding = roundings(seen, at, across);
        const long double ux = std::fabs(bx) / length;
        const long double uy = std::fabs(by) / length;
        const long double x_rate = ux + s_rate * uy;
        const long double y_rate = uy + s_rate * ux;
        const long double x = std::max(std::fabs(near.x), rounding.x / SHOWN_PART);
        const long double y = std::max(std::fabs(near.y), rounding.y / SHOWN_PART);
        return std::min(x_rate > 0.0L ? x / x_rate : INFINITY,
                        y_rate > 0.0L ? y / y_rate : INFINITY);
    }
    // Whether a minimiser at (at, across) seen from the origin, within
    // `along_error` along the line and `across_error` across it, prints every
    // digit of both coordinates.
    [[nodiscard]] bool shown(const Seen& seen, const Location& near, long double at,
                             long double across, long double along_error,
                             long double across_error) const {
        const long double ux = std::fabs(bx) / length;
        const long double uy = std::fabs(by) / length;
        const Sizes rounding = roundings(seen, at, across);
        const long double x_error = along_error * ux + across_error * uy + rounding.x;
        const long double y_error = along_error * uy + across_error * ux + rounding.y;
        return x_error <= SHOWN_PART * std::fabs(near.x) &&
               y_error <= SHOWN_PART * std::fabs(near.y);
    }
};

std::optional<Seen> LineLayout::Held::seen_from(std::size_t origin) const {
    const std::size_t n = px.size();
    const Split sx(bx);
    const Split sy(by);
    Seen seen;
    seen.origin = origin;
    seen.t.resize(n);
    seen.s.resize(n);
    seen.t_error.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        const Sum dx = two_sum(px[j], -px[origin]);
        const Sum dy = two_sum(py[j], -py[origin]);
        Expansion cross;
        Expansion dot;
        const bool exact =
            cross.add_product(sx.high, dy.value) && cross.add_product(sx.high, dy.error) &&
            cross.add_product(sx.low, dy.value) && cross.add_product(sx.low, dy.error) &&
            cross.add_product(-sy.high, dx.value) && cross.add_product(-sy.high, dx.error) &&
            cross.add_product(-sy.low, dx.value) && cross.add_product(-sy.low, dx.error) &&
            dot.add_product(sx.high, dx.value) && dot.add_product(sx.high, dx.error) &&
            dot.add_product(sx.low, dx.value) && dot.add_product(sx.low, dx.error) &&
            dot.add_product(sy.high, dy.value) && dot.add_product(sy.high, dy.error) &&
            dot.add_product(sy.low, dy.value) && dot.add_product(sy.low, dy.error);
        if (!exact) return std::nullopt;
        seen.t[j] = dot.value() / length;
        seen.s[j] = cross.value() / length;
        seen.t_error[j] = 4.0L * ULP * std::fabs(seen.t[j]);
        seen.widest = std::max(seen.widest, std::fabs(seen.s[j]));
        if (!off_line[j]) seen.band = std::max(seen.band, std::fabs(seen.s[j]));
    }
    return seen;
}

LineLayout::LineLayout(std::unique_ptr<Held> held) : held_(std::move(held)) {}
LineLayout::LineLayout(LineLayout&&) noexcept = default;
LineLayout& LineLayout::operator=(LineLayout&&) noexcept = default;
LineLayout::~LineLayout() = default;

std::optional<LineLayout> LineLayout::along_a_line(const FloatList& x, const FloatList& y,
                                                   std::span<const long double> w) {
    return within(x, y, w, BAND_PART, 0.0L);
}

std::optional<LineLayout> LineLayout::near_a_line(const FloatList& x, const FloatList& y,
                                                  std::span<const long double> w) {
    auto near = within(x, y, w, NEAR_PART, NEAR_PART * NEAR_PART);
    if (near) near->held_->segment_band = NEAR_PART;
    return near;
}

std::optional<LineLayout> LineLayout::within(const FloatList& x, const FloatList& y,
                                             std::span<const long double> w, long double band_part,
                                             long double light_part) {
    const std::size_t n = x.size();
    if (n < 2) return std::nullopt;
    auto held = std::make_unique<Held>();
    Held& h = *held;
    // A point lighter than light_part / n of the loads may lie anywhere: the
    // light ones together pull along the line by no more than light_part of
    // the loads, as little as the band's points' distances across bend it.
    long double loads = 0.0L;
    for (const long double v : w)
        loads += v;
    std::vector<bool> light(n);
    std::size_t heavy = 0;
    for (std::size_t j = 0; j < n; ++j) {
        light[j] = w[j] <= light_part * loads / static_cast<long double>(n);
        heavy += light[j] ? 0 : 1;
    }
    if (heavy < 2) return std::nullopt;
    // The line through the heavy points farthest apart along the wider axis.
    std::size_t x_lo = n, x_hi = n, y_lo = n, y_hi = n;
    for (std::size_t j = 0; j < n; ++j) {
        if (light[j]) continue;
        if (x_lo == n || x[j] < x[x_lo]) x_lo = j;
        if (x_hi == n || x[j] > x[x_hi]) x_hi = j;
        if (y_lo == n || y[j] < y[y_lo]) y_lo = j;
        if (y_hi == n || y[j] > y[y_hi]) y_hi = j;
    }
    const bool by_x = x[x_hi] - x[x_lo] >= y[y_hi] - y[y_lo];
    const std::size_t first = by_x ? x_lo : y_lo;
    const std::size_t last = by_x ? x_hi : y_hi;
    h.px.assign(x.values().begin(), x.values().end());
    h.py.assign(y.values().begin(), y.values().end());
    h.bx = static_cast<long double>(x[last]) - x[first];
    h.by = static_cast<long double>(y[last]) - y[first];
    h.length = std::hypot(h.bx, h.by);
    if (!(h.length > 0.0L) || !std::isfinite(h.length)) return std::nullopt;
    // A quick look first: most layouts are far from any line.
    const auto bx = static_cast<double>(h.bx);
    const auto by = static_cast<double>(h.by);
    const double band = static_cast<double>(2.0L * band_part * h.length * h.length);
    for (std::size_t j = 0; j < n; ++j)
        if (!light[j] && std::fabs(bx * (y[j] - y[first]) - by * (x[j] - x[first])) > band)
            return std::nullopt;
    h.off_line = light;
    auto seen = h.seen_from(first);
    if (!seen || seen->band > band_part * h.length) return std::nullopt;
    // A light point within the band is a point of the line like any other.
    for (std::size_t j = 0; j < n; ++j) {
        h.off_line[j] = light[j] && std::fabs(seen->s[j]) > band_part * h.length;
        if (!h.off_line[j]) seen->band = std::max(seen->band, std::fabs(seen->s[j]));
    }
    h.first = std::move(*seen);
    h.w.assign(w.begin(), w.end());

    h.order.resize(n);
    std::iota(h.order.begin(), h.order.end(), std::size_t{0});
    const std::vector<long double>& along = h.first.t;
    std::ranges::stable_sort(h.order,
                             [&](std::size_t a, std::size_t b) { return along[a] < along[b]; });
    h.place.resize(n);
    for (std::size_t q = 0; q < n; ++q)
        h.place[h.order[q]] = q;

    // Each load m 2^(e - 64), m a 64-bit whole number, as units of the
    // least 2^(e - 64).
    std::vector<std::pair<std::uint64_t, long>> parts(n);
    long least = 0;
    for (std::size_t j = 0; j < n; ++j) {
        int e = 0;
        const long double m = std::frexp(h.w[j], &e);
        parts[j] = {static_cast<std::uint64_t>(std::ldexp(m, 64)), static_cast<long>(e) - 64};
        least = j == 0 ? parts[j].second : std::min(least, parts[j].second);
    }
    h.unit_exponent = least;
    h.units.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        h.units[j] = mpz_class(static_cast<unsigned long>(parts[j].first));
        h.units[j] <<= static_cast<mp_bitcnt_t>(parts[j].second - least);
    }
    h.behind.resize(n);
    mpz_class sum = 0;
    for (std::size_t q = 0; q < n; ++q) {
        sum += h.units[h.order[q]];
        h.behind[q] = sum;
    }
    return LineLayout(std::move(held));
}

bool LineLayout::certainly_pulled_off(std::size_t k) const {
    const Held& h = *held_;
    const std::vector<long double>& t = h.first.t;
    const std::size_t n = t.size();
    const std::size_t q = h.place[k];
    // Every other point lies at least `gap` along the line from k and at
    // most twice the band's width across it: each pull along the line falls
    // short of its load by at most w (2 widest / gap)^2 / 2.
    long double gap = INFINITY;
    if (q > 0) gap = std::min(gap, t[k] - t[h.order[q - 1]]);
    if (q + 1 < n) gap = std::min(gap, t[h.order[q + 1]] - t[k]);
    gap -= 4.0L * (h.first.t_error[k] + h.first.t_error[h.order.back()]);
    if (!(gap > 0.0L)) return false;
    const mpz_class line = (q > 0 ? h.behind[q - 1] : mpz_class(0)) + h.behind[q] - h.all();
    const long double excess = value_of(abs(line) - h.units[k], h.unit_exponent);
    const long double loads = value_of(h.all(), h.unit_exponent);
    const long double across = 2.0L * h.first.widest / gap;
    return excess > 4.0L * across * across * loads + 16.0L * ULP * loads;
}

std::optional<bool> LineLayout::holds(std::size_t k) const {
    const Held& h = *held_;
    const std::size_t n = h.px.size();
    const std::size_t q = h.place[k];
    // Seen from k itself: each other point's t and s are its differences
    // from k, every digit kept.
    const std::optional<Seen> seen = h.seen_from(k);
    if (!seen) return std::nullopt;
    // Every other point's side along the line must be sure.
    if ((q > 0 && !(-seen->t[h.order[q - 1]] > 4.0L * seen->t_error[h.order[q - 1]])) ||
        (q + 1 < n && !(seen->t[h.order[q + 1]] > 4.0L * seen->t_error[h.order[q + 1]])))
        return std::nullopt;
    // The line's resultant D = (load behind) - (load ahead), exactly, and
    // by how much its length exceeds the point's load.
    const mpz_class line = (q > 0 ? h.behind[q - 1] : mpz_class(0)) + h.behind[q] - h.all();
    const mpz_class line_excess = abs(line) - h.units[k];
    const long double d = value_of(line, h.unit_exponent);
    const long double excess = value_of(line_excess, h.unit_exponent);

    // Each other point's pull along the line falls short of its load by
    // w s^2 / (r (r + |t|)); across it, w s / r.
    long double shortfall = 0.0L, shortfall_size = 0.0L, shortfall_error = 0.0L;
    long double across = 0.0L, across_size = 0.0L, across_error = 0.0L;
    for (std::size_t j = 0; j < n; ++j) {
        if (j == k) continue;
        const long double dt = -seen->t[j];
        const long double ds = -seen->s[j];
        const long double a = std::fabs(dt);
        const long double r = std::sqrt(dt * dt + ds * ds);
        const long double part = h.w[j] * ds * ds / (r * (r + a));
        const long double ds_error = 2.0L * ULP * std::fabs(ds);
        const long double t_part = seen->t_error[j] / a;
        shortfall += dt > 0.0L ? part : -part;
        shortfall_size += part;
        shortfall_error += part * (4.0L * t_part + 16.0L * ULP) +
                           2.0L * h.w[j] * std::fabs(ds) * ds_error / (r * (r + a));
        across += h.w[j] * ds / r;
        const long double across_part = h.w[j] * std::fabs(ds) / r;
        across_size += across_part;
        across_error += h.w[j] * ds_error / r + across_part * (2.0L * t_part + 8.0L * ULP);
    }
    const auto count = static_cast<long double>(n);
    shortfall_error += count * ULP * shortfall_size;
    across_error += count * ULP * across_size;
    // On one line exactly: the pulls are the loads along it.
    if (shortfall_size == 0.0L && across_size == 0.0L) return sgn(line_excess) <= 0;

    long double margin = 0.0L;
    long double error = 0.0L;
    const long double ad = std::fabs(d);
    if (ad > 4.0L * (shortfall_size + shortfall_error)) {
        // |R| - w = (|D| - w) - sign(D) shortfall + across^2 / (|R| + |R_t|).
        const long double along = ad - (d > 0.0L ? shortfall : -shortfall);
        const long double resultant = std::hypot(along, across);
        const long double turned = across * across / (resultant + along);
        margin = excess - (d > 0.0L ? shortfall : -shortfall) + turned;
        error = 2.0L * ULP * std::fabs(excess) + shortfall_error +
                (2.0L * std::fabs(across) * across_error + across_error * across_error) / along +
                8.0L * ULP * turned + 4.0L * ULP * (std::fabs(excess) + shortfall_size + turned);
    } else {
        margin = std::hypot(d - shortfall, across) - h.w[k];
        error = 16.0L * ULP * (ad + shortfall_size + across_size + h.w[k]) + shortfall_error +
                across_error;
    }
    if (std::fabs(margin) <= error) return std::nullopt;
    return margin < 0.0L;
}

LineLayout::Held::Along LineLayout::Held::along(const Seen& seen, long double at,
                                                long double line_slope, long double s_from) const {
    const std::vector<long double>& t = seen.t;
    const std::vector<long double>& s = seen.s;
    const long double widest = seen.widest;
    const std::size_t n = t.size();
    const auto count = static_cast<long double>(n);
    Along out{};
    // The least place across lies between the points' least and greatest
    // s, where the total's slope across changes sign. Away from the points
    // the total is nearly a parabola across, and Newton's steps from s_from
    // settle it in one or two; beside a point, where it is not, a step that
    // leaves the bracket is a halving instead.
    long double below = -widest;
    long double above = widest;
    long double sx = std::clamp(s_from, below, above);
    long double nearest = INFINITY;
    long double slope = 0.0L, slope_size = 0.0L, slope_error = 0.0L;
    long double curve = 0.0L, mixed = 0.0L;
    long double tilt = 0.0L, tilt_size = 0.0L, tilt_error = 0.0L;
    for (int step = 0; step < ACROSS_STEPS; ++step) {
        slope = slope_size = slope_error = curve = mixed = tilt = tilt_size = tilt_error = 0.0L;
        ++passes;
        for (std::size_t j = 0; j < n; ++j) {
            const long double dt = at - t[j];
            const long double a = std::fabs(dt);
            const long double ds = sx - s[j];
            const long double r = std::sqrt(a * a + ds * ds);
            const long double ds_error = ULP * (2.0L * std::fabs(s[j]) + std::fabs(ds));
            const long double t_part = seen.t_error[j] / a;
            const long double part = w[j] * ds * ds / (r * (r + a));
            tilt += dt > 0.0L ? part : -part;
            tilt_size += part;
            tilt_error += part * (4.0L * t_part + 16.0L * ULP) +
                          2.0L * w[j] * std::fabs(ds) * ds_error / (r * (r + a));
            slope += w[j] * ds / r;
            const long double slope_part = w[j] * std::fabs(ds) / r;
            slope_size += slope_part;
            slope_error += w[j] * ds_error / r + slope_part * (2.0L * t_part + 8.0L * ULP);
            curve += w[j] * a * a / (r * r * r);
            mixed += w[j] * a * std::fabs(ds) / (r * r * r);
            nearest = std::min(nearest, r);
        }
        // The slope within its rounding, or a Newton step so short that the
        // bound below tells the rest (each step squares the distance to the
        // least place): the place is taken as it is.
        if (std::fabs(slope) <= 4.0L * count * ULP * slope_size) break;
        const long double newton = sx - slope / curve;
        if (std::fabs(newton - sx) <= SETTLED_ACROSS * std::fabs(sx)) break;
        (slope > 0.0L ? above : below) = sx;
        sx = newton > below && newton < above ? newton : (below + above) / 2.0L;
    }
    tilt_error += count * ULP * tilt_size;
    slope_error += count * ULP * slope_size;
    // The least place across lies within twice the slope over the curvature,
    // which holds within that distance while it is far below every point's
    // distance.
    out.s = sx;
    out.s_error = 2.0L * (std::fabs(slope) + slope_error) / curve;
    out.sure = out.s_error <= nearest / 8.0L;
    out.s_rate = mixed / curve;
    // The total's slope along the line at the least place across, and how
    // far the place used moves it.
    out.slope = line_slope - tilt;
    out.error = 2.0L * ULP * std::fabs(line_slope) + tilt_error + 2.0L * mixed * out.s_error;
    return out;
}

std::optional<LineLayout::Minimiser> LineLayout::minimiser(FloatSteps& steps) const {
    const Held& h = *held_;
    const std::size_t n = h.px.size();
    h.passes = 0;
    const auto found = minimiser_of(h);
    charge_work(steps, h.passes * PASS_WORK * n);
    return found;
}

std::optional<LineLayout::Minimiser> LineLayout::minimiser_of(const Held& h) {
    const std::size_t n = h.px.size();
    // The first point along the line that the load behind it, its own
    // included, brings to half the total.
    std::size_t median = 0;
    while (median + 1 < n && 2 * h.behind[median] < h.all())
        ++median;
    // The segments between points on the line about the median, as places
    // in the order: a point off the line is no end of one, as its term is
    // smooth along the line.
    const auto on_line = [&](std::size_t q) { return !h.off_line[h.order[q]]; };
    const auto before = [&](std::size_t q) -> std::optional<std::size_t> {
        while (q-- > 0)
            if (on_line(q)) return q;
        return std::nullopt;
    };
    const auto after = [&](std::size_t q) -> std::optional<std::size_t> {
        while (++q < n)
            if (on_line(q)) return q;
        return std::nullopt;
    };
    const bool half = 2 * h.behind[median] == h.all();
    std::vector<std::pair<std::size_t, std::size_t>> segments;
    const auto segment = [&](std::optional<std::size_t> a, std::optional<std::size_t> b) {
        if (a && b) segments.emplace_back(*a, *b);
    };
    if (!on_line(median)) {
        segment(before(median), after(median));
    } else if (half) {
        segment(median, after(median));
    } else {
        segment(before(median), median);
        segment(median, after(median));
    }
    for (const auto& [qa, qb] : segments) {
        // Seen from the segment's first point: its neighbours keep every
        // digit of their distances.
        const std::optional<Seen> seen = h.seen_from(h.order[qa]);
        if (!seen) continue;
        const long double to = seen->t[h.order[qb]];
        if (!(to > 64.0L * seen->t_error[h.order[qb]])) continue;
        if (seen->band > h.segment_band * to) continue;
        // The line's slope at `at`: the points off the line that lie behind
        // it along the segment count behind.
        const auto line_slope = [&](long double at) {
            std::size_t q = qa;
            while (q + 1 < qb && seen->t[h.order[q + 1]] <= at)
                ++q;
            return value_of(2 * h.behind[q] - h.all(), h.unit_exponent);
        };
        long double lo = END_PART * to;
        long double hi = to - END_PART * to;
        const auto along = [&](long double at, long double s_from) {
            return h.along(*seen, at, line_slope(at), s_from);
        };
        Held::Along low = along(lo, 0.0L);
        Held::Along high = along(hi, low.s);
        if (!low.sure || !high.sure || !(low.slope < -low.error) || !(high.slope > high.error))
            continue;
        // False position on the slope, its stale end's value halved
        // (Illinois), with a halving every fourth step.
        int kept = 0;
        // The slope's sign was lost in its rounding: the bracket is as
        // narrow as the bound lets it be.
        bool settling = false;
        std::optional<Minimiser> found;
        for (int step = 0; step < ALONG_STEPS && !found; ++step) {
            const long double size = h.along_size(*seen, (lo + hi) / 2.0L, (low.s + high.s) / 2.0L,
                                                  std::max(low.s_rate, high.s_rate));
            // No narrower than long double holds a place along the segment.
            const long double target = std::max(SETTLED_PART * size, 4.0L * ULP * to);
            if (hi - lo <= target || settling) {
                const long double at = (lo + hi) / 2.0L;
                const Held::Along mid = along(at, (low.s + high.s) / 2.0L);
                if (!mid.sure) break;
                const long double along_error = (hi - lo) / 2.0L;
                const long double across_error = along_error * mid.s_rate + mid.s_error;
                if (!h.shown(*seen, h.location(*seen, at, mid.s), at, mid.s, along_error,
                             across_error))
                    break;
                const Location near = h.location(*seen, at, mid.s);
                const long double distance = along_error + across_error +
                                             4.0L * ULP * (std::fabs(near.x) + std::fabs(near.y));
                long double total = 0.0L;
                for (std::size_t j = 0; j < n; ++j)
                    total += h.w[j] * std::hypot(at - seen->t[j], mid.s - seen->s[j]);
                found = Minimiser{h.location(*seen, at, mid.s), distance, total};
                break;
            }
            long double at = (step % 4 == 3)
                                 ? (lo + hi) / 2.0L
                                 : hi - high.slope * (hi - lo) / (high.slope - low.slope);
            if (!(at > lo && at < hi)) at = (lo + hi) / 2.0L;
            const Held::Along mid = along(at, low.s + (high.s - low.s) * (at - lo) / (hi - lo));
            if (!mid.sure) break;
            if (std::fabs(mid.slope) <= mid.error) {
                // The slope's sign is lost in its rounding here: the
                // minimiser lies this near, if the slope is sure either side.
                // The reach grows until the slope is sure at both its ends.
                bool bracketed = false;
                for (long double reach = target / 4.0L; !bracketed && reach <= SHOWN_PART * size;
                     reach *= 8.0L) {
                    const Held::Along left = along(std::max(lo, at - reach), mid.s);
                    const Held::Along right = along(std::min(hi, at + reach), mid.s);
                    if (!left.sure || !right.sure) break;
                    if (left.slope < -left.error && right.slope > right.error) {
                        lo = std::max(lo, at - reach);
                        hi = std::min(hi, at + reach);
                        low = left;
                        high = right;
                        bracketed = true;
                    }
                }
                if (!bracketed) break;
                settling = true;
                continue;
            }
            // The same end kept twice: the other end's value is halved.
            const int side = mid.slope < 0.0L ? -1 : 1;
            if (side < 0) {
                lo = at;
                low = mid;
                if (kept == side) high.slope /= 2.0L;
            } else {
                hi = at;
                high = mid;
                if (kept == side) low.slope /= 2.0L;
            }
            kept = side;
        }
        if (found) return found;
    }
    if (!half && on_line(median))
        if (auto found = beside_median(h, median)) return found;
    // The slope's sign may change within the part of a segment next to its
    // ends that the search leaves out, where a light point off the line
    // lies across from that end.
    for (const auto& [qa, qb] : segments)
        for (const std::size_t q : {qa, qb})
            if (q != median || half)
                if (auto found = beside_median(h, q)) return found;
    return std::nullopt;
}

// Point k of the line does not hold the others' pull (its optimality test
// failed), yet the total's slope along the line changes sign across it: the
// minimiser lies beside it, nearer along the line than the search between
// two points looks, and across the line where the others' distances put it
// (a light point inside a flat segment or across from its end, a point
// carrying nearly half the load). The slope
// along the line, each at its least place across, is bracketed about k's
// place by a reach that grows from below the location's last digit to a
// part of the gaps to k's neighbours, and the bracket is halved to the
// location's last digit.
std::optional<LineLayout::Minimiser> LineLayout::beside_median(const Held& h, std::size_t q) {
    const std::size_t n = h.px.size();
    const std::size_t k = h.order[q];
    const std::optional<Seen> seen = h.seen_from(k);
    if (!seen) return std::nullopt;
    // The nearest points of the line either side bound the reach; a light
    // point off the line may lie within it, and the line's slope steps at
    // its place.
    long double gap = INFINITY;
    for (std::size_t p = q; p-- > 0;)
        if (!h.off_line[h.order[p]]) {
            gap = std::min(gap, -seen->t[h.order[p]]);
            break;
        }
    for (std::size_t p = q + 1; p < n; ++p)
        if (!h.off_line[h.order[p]]) {
            gap = std::min(gap, seen->t[h.order[p]]);
            break;
        }
    const auto line_slope = [&](long double at) {
        // The points behind `at`: those before k's place, less those off
        // the line that lie ahead of `at`, or more those that lie behind it.
        std::size_t p = q;
        if (at > 0.0L) {
            while (p + 1 < n && seen->t[h.order[p + 1]] <= at)
                ++p;
            return value_of(2 * h.behind[p] - h.all(), h.unit_exponent);
        }
        while (p > 0 && seen->t[h.order[p - 1]] > at)
            --p;
        return value_of((p > 0 ? 2 * h.behind[p - 1] : mpz_class(0)) - h.all(), h.unit_exponent);
    };
    const Location point = h.location(*seen, 0.0L, 0.0L);
    const long double target = SETTLED_PART * h.along_size(*seen, 0.0L, 0.0L, 0.0L);
    // The slope on k's side `at` lies on.
    const auto along = [&](long double at, long double s_from) {
        return h.along(*seen, at, line_slope(at), s_from);
    };
    std::optional<Held::Along> low;
    std::optional<Held::Along> high;
    long double lo = 0.0L;
    long double hi = 0.0L;
    for (long double reach = target; reach <= END_PART * gap; reach *= 8.0L) {
        const Held::Along left = along(-reach, 0.0L);
        const Held::Along right = along(reach, left.s);
        if (!left.sure || !right.sure) return std::nullopt;
        if (left.slope < -left.error && right.slope > right.error) {
            low = left;
            high = right;
            lo = -reach;
            hi = reach;
            break;
        }
    }
    if (!low || !high) return std::nullopt;
    // The least place across moves by at most s_rate per unit along: the
    // bracket is halved past the location's last digit until the place
    // across, which that rate carries, shows every digit too.
    const auto errors = [&] {
        const long double along_error = (hi - lo) / 2.0L;
        const long double rate = std::max(low->s_rate, high->s_rate);
        const long double across_error = along_error * 2.0L * rate +
                                         std::max(low->s_error, high->s_error) +
                                         std::fabs(low->s - high->s) / 2.0L;
        return std::pair{along_error, across_error};
    };
    // Halving helps only while the bracket's width, carried across, is most
    // of the error across.
    const auto narrower_shows_more = [&] {
        const auto [along_error, across_error] = errors();
        const long double at = (lo + hi) / 2.0L;
        const long double across = (low->s + high->s) / 2.0L;
        if (h.shown(*seen, h.location(*seen, at, across), at, across, along_error, across_error))
            return false;
        return along_error * 2.0L * std::max(low->s_rate, high->s_rate) > across_error / 2.0L;
    };
    for (int step = 0; step < ALONG_STEPS && (hi - lo > target || narrower_shows_more()); ++step) {
        // Not k's own place, where its distance along is 0.
        long double at = (lo + hi) / 2.0L;
        if (at == 0.0L) at = (lo + 3.0L * hi) / 4.0L;
        const Held::Along mid = along(at, low->s + (high->s - low->s) * (at - lo) / (hi - lo));
        if (!mid.sure) return std::nullopt;
        // The slope's sign lost in its rounding: the bracket is as narrow
        // as the bound lets it be.
        if (std::fabs(mid.slope) <= mid.error) break;
        if (mid.slope < 0.0L) {
            lo = at;
            low = mid;
        } else {
            hi = at;
            high = mid;
        }
    }
    const long double at = (lo + hi) / 2.0L;
    const long double across = (low->s + high->s) / 2.0L;
    const auto [along_error, across_error] = errors();
    const Location minimiser = h.location(*seen, at, across);
    if (!h.shown(*seen, minimiser, at, across, along_error, across_error)) return std::nullopt;
    const long double distance =
        along_error + across_error + 4.0L * ULP * (std::fabs(point.x) + std::fabs(point.y));
    long double total = 0.0L;
    for (std::size_t j = 0; j < n; ++j)
        total += h.w[j] * std::hypot(at - seen->t[j], across - seen->s[j]);
    return Minimiser{minimiser, distance, total};
}

}  // namespace ie::procedures
