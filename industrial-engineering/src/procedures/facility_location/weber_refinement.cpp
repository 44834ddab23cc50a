#include "procedures/facility_location/weber_refinement.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "procedures/facility_location/wide_real.h"

namespace ie::procedures {

namespace {

// 192 bits hold the gradient's cancellation (pulls near 1 that cancel to a
// light load's 1e-17 of them, or a tie's 1e-13) with some 100 bits to spare.
constexpr mpfr_prec_t BITS = 192;
// Beside a demand point whose term curves the total some 1e16 times more
// sharply across than the light loads bend it along, the bound needs the
// gradient far below 2^-192 of the loads: the precision doubles where
// Newton's steps have brought the gradient down to its rounding and the
// doubled precision would settle the bound, up to this ceiling, past which
// the digits the bound has not reached are not claimed.
constexpr mpfr_prec_t MOST_BITS = 768;
// Passes over the points at most, each a slope of the total: Newton's steps
// from an estimate long double has brought near square the distance each,
// so a handful settle it, and a layout they do not settle (a segment of
// minimisers, with no curvature along it) gives up early.
constexpr int REFINING_PASSES = 12;
// Passes beyond those, once per doubling of the precision.
constexpr int WIDER_PASSES = 6;
// Halvings of a Newton step that does not shorten the gradient.
constexpr int HALVINGS = 4;
// Passes over the points the one search along a Newton step takes at most,
// where no halving shortens the gradient and the step reaches past the
// nearest point's distance (an overshoot, which a further search would not
// mend: from a place the search has found, a step past the nearest point
// heads into a demand point beside the minimiser, which the step off that
// point finds instead): its
// bracket's exponent is found by halving the exponents (about log2 of the
// precision's bits), then the bracket is narrowed by Newton's steps inside it
// or halved, to 2^-LINE_NARROWING_BITS of its end.
constexpr int LINE_PASSES = 64;
constexpr long LINE_NARROWING_BITS = 24;
// A demand point whose load falls short of the others' pull by less than
// 2^-this of it nearly holds the minimiser.
constexpr unsigned long NEARLY_HOLDS_BITS = 13;
// The search along a line settles the turn within 2^-this of the distance
// of the point nearest it.
constexpr int NEAR_POINT_BITS = 8;
// The runtime's operators a pass over the points in long double takes per
// point, for the sign of the slope along a line.
constexpr std::uint64_t SIGN_WORK = 12;
// A Newton step that holds brings the gradient down by more than 2^this.
constexpr unsigned long HOLDING_NEWTON_BITS = 4;
// The minimiser within this part of the location's largest |coordinate|:
// far inside the 12th digit of either coordinate of a similar size.
constexpr long double SETTLED_PART = 0x1p-60L;
// The runtime's operators a slope takes per point, as WeberTotal charges.
constexpr std::uint64_t PASS_WORK = 20;

// The total's slope at the reference plus v, every term its own; the point
// the estimate stands on, if any, left out and counted.
struct Slope {
    explicit Slope(mpfr_prec_t bits)
        : gx(bits), gy(bits), h11(bits), h12(bits), h22(bits), swing(bits), loads(bits),
          nearest(bits) {}
    WideReal gx, gy, h11, h12, h22;
    // sum of w / d^2: how fast the curvature may change per unit of distance
    WideReal swing;
    WideReal loads;
    WideReal nearest;
    std::size_t nearest_point = 0;
    bool on_a_point = false;

    [[nodiscard]] mpfr_prec_t bits() const { return mpfr_get_prec(gx.p()); }
};

// The total's curvature along (dx, dy), d^T H d, where `s` was taken.
void curvature_along(const Slope& s, const WideReal& dx, const WideReal& dy, WideReal& curvature) {
    WideReal t(s.bits());
    mpfr_sqr(curvature, dx, MPFR_RNDN);
    mpfr_mul(curvature, curvature, s.h11, MPFR_RNDN);
    mpfr_sqr(t, dy, MPFR_RNDN);
    mpfr_mul(t, t, s.h22, MPFR_RNDN);
    mpfr_add(curvature, curvature, t, MPFR_RNDN);
    mpfr_mul(t, dx, dy, MPFR_RNDN);
    mpfr_mul(t, t, s.h12, MPFR_RNDN);
    mpfr_mul_2ui(t, t, 1, MPFR_RNDN);
    mpfr_add(curvature, curvature, t, MPFR_RNDN);
}

// v carried to `bits`, every digit kept.
void widen(WideReal& v, mpfr_prec_t bits) { mpfr_prec_round(v, bits, MPFR_RNDN); }

class Refiner {
  public:
    Refiner(FloatSteps& steps, const LoadedPoints& points) : steps_(steps), points_(points) {
        const Location ref = points.reference();
        ref_x_ = static_cast<double>(ref.x);
        ref_y_ = static_cast<double>(ref.y);
    }

    [[nodiscard]] bool passes_left() const { return passes_ < most_passes_ && !steps_.failed(); }

    Slope slope(const WideReal& vx, const WideReal& vy) {
        ++passes_;
        return slope_at(vx, vy);
    }

    // The slope at the reference plus v, a pass over the points charged as
    // the slopes it stands for.
    Slope slope_at(const WideReal& vx, const WideReal& vy) {
        charge_work(steps_, PASS_WORK * points_.size());
        Slope s(bits_);
        mpfr_set_inf(s.nearest, 1);
        WideReal ax(bits_), ay(bits_), d(bits_), w(bits_), ux(bits_), uy(bits_), c(bits_), t(bits_),
            inverse(bits_);
        for (std::size_t i = 0; i < points_.size(); ++i) {
            mpfr_set_d(ax, ref_x_, MPFR_RNDN);
            mpfr_sub_d(ax, ax, points_.frame_x(i), MPFR_RNDN);
            mpfr_add(ax, ax, vx, MPFR_RNDN);
            mpfr_set_d(ay, ref_y_, MPFR_RNDN);
            mpfr_sub_d(ay, ay, points_.frame_y(i), MPFR_RNDN);
            mpfr_add(ay, ay, vy, MPFR_RNDN);
            mpfr_hypot(d, ax, ay, MPFR_RNDN);
            mpfr_set_ld(w, points_.w(i), MPFR_RNDN);
            mpfr_add(s.loads, s.loads, w, MPFR_RNDU);
            if (mpfr_zero_p(d.p())) {
                s.on_a_point = true;
                continue;
            }
            if (mpfr_less_p(d, s.nearest)) {
                mpfr_set(s.nearest, d, MPFR_RNDN);
                s.nearest_point = i;
            }
            // One quotient per point: 1 / d, then products.
            mpfr_ui_div(inverse, 1, d, MPFR_RNDN);
            mpfr_mul(ux, ax, inverse, MPFR_RNDN);
            mpfr_mul(uy, ay, inverse, MPFR_RNDN);
            mpfr_mul(t, w, ux, MPFR_RNDN);
            mpfr_add(s.gx, s.gx, t, MPFR_RNDN);
            mpfr_mul(t, w, uy, MPFR_RNDN);
            mpfr_add(s.gy, s.gy, t, MPFR_RNDN);
            mpfr_mul(c, w, inverse, MPFR_RNDN);
            // w (1 - u_x^2) / d as w u_y^2 / d: the pulls along a segment
            // leave their curvature across it whole.
            mpfr_sqr(t, uy, MPFR_RNDN);
            mpfr_mul(t, t, c, MPFR_RNDN);
            mpfr_add(s.h11, s.h11, t, MPFR_RNDN);
            mpfr_sqr(t, ux, MPFR_RNDN);
            mpfr_mul(t, t, c, MPFR_RNDN);
            mpfr_add(s.h22, s.h22, t, MPFR_RNDN);
            mpfr_mul(t, ux, uy, MPFR_RNDN);
            mpfr_mul(t, t, c, MPFR_RNDN);
            mpfr_sub(s.h12, s.h12, t, MPFR_RNDN);
            mpfr_mul(t, c, inverse, MPFR_RNDU);
            mpfr_add(s.swing, s.swing, t, MPFR_RNDU);
        }
        return s;
    }

    // The length of the gradient with its rounding: each term off by a few
    // units of 2^-bits of its load, each running sum by one of the loads.
    [[nodiscard]] WideReal gradient_bound(const Slope& s) const {
        const mpfr_prec_t bits = s.bits();
        WideReal g(bits), e(bits);
        mpfr_hypot(g, s.gx, s.gy, MPFR_RNDU);
        mpfr_mul_d(e, s.loads, 3.0 * (static_cast<double>(points_.size()) + 16.0), MPFR_RNDU);
        mpfr_div_2si(e, e, bits, MPFR_RNDU);
        mpfr_add(g, g, e, MPFR_RNDU);
        return g;
    }

    // The least curvature, less what its rounding may hide; 0 where none is
    // left.
    [[nodiscard]] static WideReal least_curvature(const Slope& s) {
        const mpfr_prec_t bits = s.bits();
        WideReal trace(bits), spread(bits), largest(bits), det(bits), t(bits), least(bits);
        mpfr_add(trace, s.h11, s.h22, MPFR_RNDN);
        mpfr_sub(spread, s.h11, s.h22, MPFR_RNDN);
        mpfr_mul_2ui(t, s.h12, 1, MPFR_RNDN);
        mpfr_hypot(spread, spread, t, MPFR_RNDN);
        mpfr_add(largest, trace, spread, MPFR_RNDN);
        mpfr_div_2ui(largest, largest, 1, MPFR_RNDN);
        mpfr_mul(det, s.h11, s.h22, MPFR_RNDN);
        mpfr_sqr(t, s.h12, MPFR_RNDN);
        mpfr_sub(det, det, t, MPFR_RNDN);
        if (mpfr_sgn(largest.p()) <= 0) return least;
        mpfr_div(least, det, largest, MPFR_RNDN);
        // The determinant's terms are off by units of 2^-bits of trace^2:
        // the least eigenvalue by some of trace times that.
        mpfr_div_2si(t, trace, bits - 16, MPFR_RNDU);
        mpfr_sub(least, least, t, MPFR_RNDD);
        if (mpfr_sgn(least.p()) < 0) mpfr_set_zero(least, 1);
        return least;
    }

    // How far the minimiser may lie from where `s` was taken, for a slope
    // whose gradient is at most `gradient`: 2 gradient / least, where the
    // total is held to curve at least half its least curvature within that
    // distance (no point nearer than 7/8 of its distance, the curvature
    // falling by at most 4 swing distance); nothing where it is not.
    [[nodiscard]] static std::optional<long double> certified(const Slope& s,
                                                              const WideReal& gradient) {
        const WideReal least = least_curvature(s);
        if (mpfr_sgn(least.p()) <= 0) return std::nullopt;
        const mpfr_prec_t bits = s.bits();
        WideReal r(bits), t(bits), half(bits);
        mpfr_mul_2ui(r, gradient, 1, MPFR_RNDU);
        mpfr_div(r, r, least, MPFR_RNDU);
        mpfr_div_2ui(t, s.nearest, 3, MPFR_RNDD);
        if (mpfr_greater_p(r, t)) return std::nullopt;
        mpfr_mul(t, s.swing, r, MPFR_RNDU);
        mpfr_mul_2ui(t, t, 2, MPFR_RNDU);
        mpfr_div_2ui(half, least, 1, MPFR_RNDD);
        if (mpfr_greater_p(t, half)) return std::nullopt;
        return mpfr_get_ld(r, MPFR_RNDU);
    }

    // The part of the location's size the bound must reach: of the smaller
    // coordinate, whose 12 digits print too (a location 1e8 from the origin
    // on one axis and 2 on the other), down to 2^-40 of the larger, below
    // which a coordinate may be 0 but for rounding.
    [[nodiscard]] long double settled(const WideReal& vx, const WideReal& vy) const {
        const Location at = in_frame(vx, vy);
        return SETTLED_PART * std::max(std::min(at.x, at.y), 0x1p-40L * std::max(at.x, at.y));
    }
    // The location v within r of the minimiser. A coordinate the bound does
    // not tell from 0 (a layout symmetric about an axis) is 0, not the
    // residue of Newton's last step.
    [[nodiscard]] Refined refined(const WideReal& vx, const WideReal& vy, long double r) const {
        WideReal fx(mpfr_get_prec(vx.p())), fy(mpfr_get_prec(vy.p()));
        mpfr_add_d(fx, vx, ref_x_, MPFR_RNDN);
        mpfr_add_d(fy, vy, ref_y_, MPFR_RNDN);
        const auto told = [r](long double v) { return std::fabs(v) > 2.0L * r ? v : 0.0L; };
        return Refined{{vx.ld(), vy.ld()}, r, {told(fx.ld()), told(fy.ld())}};
    }
    // Where a bound r shows a coordinate below 2^-40 of the other to be no
    // 0 (the minimiser a light load's pull off a flat segment's end lies off
    // its line by 1e-30 of the layout), that coordinate's own digits.
    [[nodiscard]] bool own_digits_settled(const WideReal& vx, const WideReal& vy,
                                          long double r) const {
        const Location at = in_frame(vx, vy);
        const long double least = std::min(at.x, at.y);
        return !(least > 2.0L * r) || r <= SETTLED_PART * least;
    }

    // Newton's steps from v, each shortened until it shortens the gradient,
    // until the bound settles the location or the passes run out; where the
    // gradient is down to its rounding, the precision doubles, to its
    // ceiling. A bound
    // that settles the location but not the own digits of a coordinate it
    // shows is no 0 is kept while the steps go on for them (`settled_before`,
    // the answer where they do not get there).
    std::optional<Refined> newton_from(WideReal vx, WideReal vy,
                                       std::optional<Refined> settled_before = std::nullopt) {
        if (!passes_left()) return settled_before;
        Slope s = slope(vx, vy);
        while (!s.on_a_point) {
            const mpfr_prec_t bits = bits_;
            WideReal nx(bits), ny(bits), dx(bits), dy(bits), det(bits), t(bits), g(bits),
                gn(bits);
            const WideReal bound = gradient_bound(s);
            if (const auto r = certified(s, bound); r && *r <= settled(vx, vy)) {
                const Refined found = refined(vx, vy, *r);
                if (own_digits_settled(vx, vy, *r)) return found;
                if (!settled_before) settled_before = found;
            }
            // The gradient down to a few of its roundings: Newton's steps
            // see the rounding, and only more digits take it further.
            mpfr_hypot(g, s.gx, s.gy, MPFR_RNDN);
            mpfr_sub(t, bound, g, MPFR_RNDU);
            mpfr_mul_2ui(t, t, 2, MPFR_RNDU);
            if (mpfr_lessequal_p(g, t)) {
                if (!settles_when_wider(s, t, vx, vy) || !widened()) return settled_before;
                widen(vx, bits_);
                widen(vy, bits_);
                s = slope(vx, vy);
                continue;
            }
            mpfr_mul(det, s.h11, s.h22, MPFR_RNDN);
            mpfr_sqr(t, s.h12, MPFR_RNDN);
            mpfr_sub(det, det, t, MPFR_RNDN);
            if (mpfr_sgn(det.p()) <= 0) return settled_before;
            // (dx, dy) = -H^-1 g
            mpfr_mul(dx, s.h22, s.gx, MPFR_RNDN);
            mpfr_mul(t, s.h12, s.gy, MPFR_RNDN);
            mpfr_sub(dx, t, dx, MPFR_RNDN);
            mpfr_div(dx, dx, det, MPFR_RNDN);
            mpfr_mul(dy, s.h11, s.gy, MPFR_RNDN);
            mpfr_mul(t, s.h12, s.gx, MPFR_RNDN);
            mpfr_sub(dy, t, dy, MPFR_RNDN);
            mpfr_div(dy, dy, det, MPFR_RNDN);
            WideReal dx0(bits), dy0(bits);
            mpfr_set(dx0, dx, MPFR_RNDN);
            mpfr_set(dy0, dy, MPFR_RNDN);
            mpfr_hypot(g, s.gx, s.gy, MPFR_RNDN);
            // A step past the model's reach by more than its halvings can
            // take back goes to the search along it at once: no halving
            // would stand where the curvature was measured.
            WideReal last_halving(bits);
            mpfr_div_2ui(last_halving, dx0, HALVINGS, MPFR_RNDN);
            mpfr_div_2ui(t, dy0, HALVINGS, MPFR_RNDN);
            const bool far_overshoot = !searched_ && beyond_the_model(s, last_halving, t);
            bool moved = false;
            for (int h = 0; !far_overshoot && h < HALVINGS && passes_left(); ++h) {
                mpfr_add(nx, vx, dx, MPFR_RNDN);
                mpfr_add(ny, vy, dy, MPFR_RNDN);
                if (mpfr_equal_p(nx, vx) && mpfr_equal_p(ny, vy)) break;
                Slope next = slope(nx, ny);
                mpfr_hypot(gn, next.gx, next.gy, MPFR_RNDN);
                if (!next.on_a_point && mpfr_less_p(gn, g)) {
                    if (heads_into_a_point(s, next, g, gn)) return settled_before;
                    mpfr_swap(vx, nx);
                    mpfr_swap(vy, ny);
                    s = std::move(next);
                    moved = true;
                    break;
                }
                mpfr_div_2ui(dx, dx, 1, MPFR_RNDN);
                mpfr_div_2ui(dy, dy, 1, MPFR_RNDN);
            }
            if (!moved && (searched_ || !beyond_the_model(s, dx0, dy0) ||
                           !least_along(vx, vy, dx0, dy0, s)))
                return settled_before;
        }
        return settled_before;
    }

  private:
    // Whether a step from `s` to `next` heads into a demand point beside the
    // minimiser rather than to it: the nearest point's distance halves while
    // the gradient falls by less than Newton's steps bring it down where
    // they hold. Beside a point the total curves ever more sharply on the
    // way in, Newton's steps only halve the distance each, and the step off
    // that point finds the minimiser instead.
    [[nodiscard]] static bool heads_into_a_point(const Slope& s, const Slope& next,
                                                 const WideReal& g, const WideReal& gn) {
        WideReal t(s.bits());
        mpfr_div_2ui(t, s.nearest, 1, MPFR_RNDN);
        if (mpfr_greater_p(next.nearest, t)) return false;
        mpfr_div_2ui(t, g, HOLDING_NEWTON_BITS, MPFR_RNDN);
        return mpfr_greater_p(gn, t);
    }

    // The slope of the total along d where `s` was taken, and its curvature
    // along d.
    static void along(const Slope& s, const WideReal& dx, const WideReal& dy, WideReal& slope,
                      WideReal& curvature) {
        const mpfr_prec_t bits = s.bits();
        WideReal t(bits);
        mpfr_mul(slope, s.gx, dx, MPFR_RNDN);
        mpfr_mul(t, s.gy, dy, MPFR_RNDN);
        mpfr_add(slope, slope, t, MPFR_RNDN);
        curvature_along(s, dx, dy, curvature);
    }

    // Whether Newton's step d reaches past an eighth of the nearest point's
    // distance, beyond which the total's curvature is not held to stay as
    // `s` measured it: there the step may overshoot the minimum along it by
    // far, where short of it a step that does not shorten the gradient is
    // at the gradient's rounding.
    [[nodiscard]] static bool beyond_the_model(const Slope& s, const WideReal& dx,
                                               const WideReal& dy) {
        WideReal length(s.bits()), reach(s.bits());
        mpfr_hypot(length, dx, dy, MPFR_RNDN);
        mpfr_div_2ui(reach, s.nearest, 3, MPFR_RNDN);
        return mpfr_greater_p(length, reach);
    }

    // a = (the reference + v) - point j.
    void from_point(std::size_t j, const WideReal& vx, const WideReal& vy, WideReal& ax,
                    WideReal& ay) const {
        mpfr_set_d(ax, ref_x_, MPFR_RNDN);
        mpfr_sub_d(ax, ax, points_.frame_x(j), MPFR_RNDN);
        mpfr_add(ax, ax, vx, MPFR_RNDN);
        mpfr_set_d(ay, ref_y_, MPFR_RNDN);
        mpfr_sub_d(ay, ay, points_.frame_y(j), MPFR_RNDN);
        mpfr_add(ay, ay, vy, MPFR_RNDN);
    }

    // The line v + t d against point j: the t of the foot of the
    // perpendicular from j, -(a . d) / |d|^2, and j's distance from the
    // line, |a x d| / |d|.
    void foot_of(std::size_t j, const WideReal& vx, const WideReal& vy, const WideReal& dx,
                 const WideReal& dy, WideReal& foot, WideReal& miss) const {
        const mpfr_prec_t bits = bits_;
        WideReal ax(bits), ay(bits), dd(bits), t(bits);
        from_point(j, vx, vy, ax, ay);
        mpfr_hypot(dd, dx, dy, MPFR_RNDN);
        mpfr_mul(miss, ax, dy, MPFR_RNDN);
        mpfr_mul(t, ay, dx, MPFR_RNDN);
        mpfr_sub(miss, miss, t, MPFR_RNDN);
        mpfr_abs(miss, miss, MPFR_RNDN);
        mpfr_div(miss, miss, dd, MPFR_RNDN);
        mpfr_mul(foot, ax, dx, MPFR_RNDN);
        mpfr_mul(t, ay, dy, MPFR_RNDN);
        mpfr_add(foot, foot, t, MPFR_RNDN);
        mpfr_neg(foot, foot, MPFR_RNDN);
        mpfr_div(foot, foot, dd, MPFR_RNDN);
        mpfr_div(foot, foot, dd, MPFR_RNDN);
    }

    // Whether point j's load falls short of the others' pull on it by less
    // than NEARLY_HOLDS of it, or holds it: the minimiser, where not at the
    // point, lies a hair from it, where the step off the point finds it.
    bool nearly_holds(std::size_t j) {
        const mpfr_prec_t bits = bits_;
        WideReal jx(bits), jy(bits), pull(bits), load(bits);
        mpfr_set_d(jx, points_.frame_x(j), MPFR_RNDN);
        mpfr_sub_d(jx, jx, ref_x_, MPFR_RNDN);
        mpfr_set_d(jy, points_.frame_y(j), MPFR_RNDN);
        mpfr_sub_d(jy, jy, ref_y_, MPFR_RNDN);
        const Slope at = slope_at(jx, jy);
        mpfr_hypot(pull, at.gx, at.gy, MPFR_RNDN);
        mpfr_set_ld(load, points_.w(j), MPFR_RNDN);
        mpfr_sub(load, pull, load, MPFR_RNDN);
        mpfr_div_2ui(pull, pull, NEARLY_HOLDS_BITS, MPFR_RNDN);
        return mpfr_less_p(load, pull);
    }

    // Whether a bracket, or a step, of `width` along d settles the search:
    // down to LINE_NARROWING_BITS below the bracket's upper end `hi`, and in
    // the plane to NEAR_POINT_BITS below the distance of the point nearest
    // the probe, where Newton's steps in the plane take over.
    static bool narrow_enough(const WideReal& width, const WideReal& hi, const WideReal& length,
                              long double nearest) {
        WideReal t(mpfr_get_prec(width.p()));
        mpfr_mul_2si(t, width, LINE_NARROWING_BITS, MPFR_RNDN);
        if (mpfr_greater_p(t, hi)) return false;
        mpfr_mul(t, width, length, MPFR_RNDN);
        return std::ldexp(t.ld(), NEAR_POINT_BITS) <= nearest;
    }

    // The sign of the total's slope along d at v + t d, from long double
    // where its rounding, bounded term by term, cannot turn it; 0 where it
    // may, or where the place lies too near a point for its rounding or
    // within `keep_off` of one.
    int sign_along(const WideReal& vx, const WideReal& vy, const WideReal& dx,
                   const WideReal& dy, const WideReal& t, long double keep_off,
                   long double& nearest) {
        nearest = std::numeric_limits<long double>::infinity();
        charge_work(steps_, SIGN_WORK * points_.size());
        const long double eps = LDBL_EPSILON;
        const long double tl = t.ld();
        const long double dxl = dx.ld();
        const long double dyl = dy.ld();
        const long double px = vx.ld() + tl * dxl;
        const long double py = vy.ld() + tl * dyl;
        const long double length = std::hypot(dxl, dyl);
        // The place's rounding, from its parts' sizes.
        const long double place = 4.0L * eps *
                                  (std::fabs(vx.ld()) + std::fabs(vy.ld()) +
                                   std::fabs(tl) * (std::fabs(dxl) + std::fabs(dyl)));
        long double slope = 0.0L;
        long double bound = 0.0L;
        long double pulls = 0.0L;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const long double ax = px - points_.x(i);
            const long double ay = py - points_.y(i);
            const long double d = std::hypot(ax, ay);
            const long double off =
                place + 4.0L * eps * (std::fabs(points_.x(i)) + std::fabs(points_.y(i)) + d);
            if (!(d > 4.0L * off) || !(d > keep_off)) return 0;
            nearest = std::min(nearest, d);
            const long double w = points_.w(i);
            slope += w * (ax * dxl + ay * dyl) / d;
            bound += w * length * (2.0L * off / d + 8.0L * eps);
            pulls += w * length;
        }
        bound += 2.0L * static_cast<long double>(points_.size()) * eps * pulls;
        if (!std::isfinite(slope) || !(std::fabs(slope) > 2.0L * bound)) return 0;
        return slope < 0.0L ? -1 : 1;
    }

    // Whether the total's slope along d, `slope` at n beside point j, turns
    // within j's kink: the others' slope, j's own term taken out, no steeper
    // than j's load times |d|; `share` takes the part of j's jump that the
    // others' slope takes back, -1 .. 1 where it turns.
    bool turns_at(const WideReal& nx, const WideReal& ny, const WideReal& dx,
                  const WideReal& dy, std::size_t j, const WideReal& slope,
                  WideReal& share) const {
        const mpfr_prec_t bits = bits_;
        WideReal ax(bits), ay(bits), t(bits), own(bits), w(bits), jump(bits);
        from_point(j, nx, ny, ax, ay);
        mpfr_set_ld(w, points_.w(j), MPFR_RNDN);
        // j's term along d: w (a . d) / |a|
        mpfr_mul(own, ax, dx, MPFR_RNDN);
        mpfr_mul(t, ay, dy, MPFR_RNDN);
        mpfr_add(own, own, t, MPFR_RNDN);
        mpfr_hypot(t, ax, ay, MPFR_RNDN);
        mpfr_div(own, own, t, MPFR_RNDN);
        mpfr_mul(own, own, w, MPFR_RNDN);
        mpfr_sub(own, slope, own, MPFR_RNDN);
        mpfr_hypot(jump, dx, dy, MPFR_RNDN);
        mpfr_mul(jump, jump, w, MPFR_RNDN);
        mpfr_div(share, own, jump, MPFR_RNDN);
        mpfr_neg(share, share, MPFR_RNDN);
        mpfr_abs(own, own, MPFR_RNDN);
        return mpfr_lessequal_p(own, jump);
    }

    // Where along the line v + t d the slope turns beside point j, which
    // the line passes at a distance r: j's term along d, w |d| u / sqrt(u^2
    // + r^2) at u past the foot of the perpendicular, takes back `share` of
    // its jump at u = share r / sqrt(1 - share^2), the others' slope held
    // as it is across j's kink. That t in `at`, where it lies in (lo, hi).
    bool turn_beside(const WideReal& vx, const WideReal& vy, const WideReal& dx,
                     const WideReal& dy, std::size_t j, const WideReal& share,
                     const WideReal& lo, const WideReal& hi, WideReal& at) const {
        const mpfr_prec_t bits = bits_;
        WideReal miss(bits), t(bits), u(bits);
        foot_of(j, vx, vy, dx, dy, at, miss);
        // u = share r / sqrt(1 - share^2), u / |d| past the foot
        mpfr_sqr(t, share, MPFR_RNDN);
        mpfr_ui_sub(t, 1, t, MPFR_RNDN);
        if (mpfr_sgn(t.p()) <= 0) return false;
        mpfr_sqrt(t, t, MPFR_RNDN);
        mpfr_mul(u, share, miss, MPFR_RNDN);
        mpfr_div(u, u, t, MPFR_RNDN);
        mpfr_hypot(t, dx, dy, MPFR_RNDN);
        mpfr_div(u, u, t, MPFR_RNDN);
        mpfr_add(at, at, u, MPFR_RNDN);
        return mpfr_greater_p(at, lo) && mpfr_less_p(at, hi);
    }

    // Whether the line v + t d passes point j closer than `resolution`
    // at a t inside (lo, hi), that t in `at`.
    bool passes_by(const WideReal& vx, const WideReal& vy, const WideReal& dx, const WideReal& dy,
                   std::size_t j, const WideReal& resolution, const WideReal& lo,
                   const WideReal& hi, WideReal& at) const {
        WideReal miss(bits_);
        foot_of(j, vx, vy, dx, dy, at, miss);
        return mpfr_less_p(miss, resolution) && mpfr_greater_p(at, lo) && mpfr_less_p(at, hi);
    }

    // The least of the total along the Newton step d from v, where neither
    // the step nor its halvings shorten the gradient: along a flat segment a
    // far light point alone curves the total, and Newton's step overshoots its
    // minimum by the square of the ratio of the distance along to that
    // point's distance across, far past the segment's ends. The total is
    // convex along d, so its slope changes sign once within the step: the
    // bracket [lo, hi] of t that holds the sign change is narrowed, first by
    // halving the exponent of hi over the precision's, then by Newton's step
    // on the slope where it stays inside the bracket and shortens, and
    // halving where not, to 2^-LINE_NARROWING_BITS of its end, in LINE_PASSES
    // passes at most, however far the overshoot. v moves to the end of the
    // bracket that lowers the total, or to a point of slope 0; false where
    // none of it is found, or where the bracket closes on a demand point.
    bool least_along(WideReal& vx, WideReal& vy, const WideReal& dx, const WideReal& dy,
                     Slope& s) {
        const mpfr_prec_t bits = bits_;
        WideReal slope(bits), curvature(bits), lo(bits), hi(bits), t(bits), next(bits), nx(bits),
            ny(bits), width(bits), step(bits), last_step(bits), step_before(bits), length(bits),
            nearest(bits), share(bits);
        mpfr_set_inf(last_step, 1);
        mpfr_set_inf(step_before, 1);
        mpfr_hypot(length, dx, dy, MPFR_RNDN);
        searched_ = true;
        along(s, dx, dy, slope, curvature);
        if (mpfr_sgn(slope.p()) >= 0) return false;
        mpfr_set_ui(hi, 1, MPFR_RNDN);
        // While the bracket spans more than a factor 2, its ends as powers of
        // two, the lower one 2^-bits where it is still 0.
        long lowest = -static_cast<long>(bits);
        long highest = 0;
        // The first exponent tried is the model's reach, an eighth of the
        // nearest point's distance, within which the slope was held to stay
        // as measured and so still falls; from there the exponent climbs by
        // 1, 2, 4 ... until the slope has turned, for a turn a few powers of
        // two beyond it is found in a few passes, not a halving of them all.
        long reach = 0;
        bool climbing = false;
        long climb = 0;
        {
            WideReal r(bits);
            mpfr_div(r, s.nearest, length, MPFR_RNDN);
            mpfr_div_2ui(r, r, 3, MPFR_RNDN);
            if (mpfr_regular_p(r.p())) {
                reach = mpfr_get_exp(r.p()) - 1;
                climbing = lowest < reach && reach < highest;
            }
        }
        std::optional<Slope> at_lo;
        bool lo_found = false;
        bool converged = false;
        // Whether the next probe halves the bracket.
        bool halving = false;
        // The points whose kinks the bracket has passed.
        std::vector<std::size_t> kinks;
        for (int pass = 0; !converged && pass < LINE_PASSES && !steps_.failed(); ++pass) {
            const bool by_exponent = highest - lowest > 1;
            if (by_exponent) {
                long e = (lowest + highest) / 2;
                if (climbing) e = climb == 0 ? reach : std::min(lowest + climb, e);
                mpfr_set_ui_2exp(t, 1, e, MPFR_RNDN);
                // Far from the turn the slope's sign shows in long double; a
                // sign it proves moves the exponents on, but for the last,
                // whose slope the narrowing needs.
                long double unused = 0.0L;
                const int sign = sign_along(vx, vy, dx, dy, t, 0.0L, unused);
                if (sign < 0 && highest - e > 1) {
                    mpfr_set(lo, t, MPFR_RNDN);
                    at_lo.reset();
                    lo_found = true;
                    lowest = e;
                    climb = climb == 0 ? 1 : 2 * climb;
                    continue;
                }
                if (sign > 0 && e - lowest > 1) {
                    mpfr_set(hi, t, MPFR_RNDN);
                    highest = e;
                    climbing = false;
                    continue;
                }
            } else if (halving) {
                // A halving needs only the sign, which long double proves
                // but within the resolution of a point, where the kinks are
                // told in MPFR.
                mpfr_mul(step, hi, length, MPFR_RNDN);
                mpfr_div_2si(step, step, LINE_NARROWING_BITS, MPFR_RNDN);
                long double near = 0.0L;
                const int sign = sign_along(vx, vy, dx, dy, t, step.ld(), near);
                if (sign != 0) {
                    if (sign < 0) {
                        mpfr_set(lo, t, MPFR_RNDN);
                        at_lo.reset();
                        lo_found = true;
                    } else {
                        mpfr_set(hi, t, MPFR_RNDN);
                    }
                    mpfr_sub(width, hi, lo, MPFR_RNDN);
                    if (narrow_enough(width, hi, length, near)) break;
                    mpfr_swap(step_before, last_step);
                    mpfr_sub(last_step, hi, lo, MPFR_RNDN);
                    mpfr_div_2ui(last_step, last_step, 1, MPFR_RNDN);
                    mpfr_add(t, lo, last_step, MPFR_RNDN);
                    continue;
                }
            }
            mpfr_mul(nx, dx, t, MPFR_RNDN);
            mpfr_add(nx, nx, vx, MPFR_RNDN);
            mpfr_mul(ny, dy, t, MPFR_RNDN);
            mpfr_add(ny, ny, vy, MPFR_RNDN);
            Slope at = slope_at(nx, ny);
            if (at.on_a_point) break;
            along(at, dx, dy, slope, curvature);
            if (mpfr_zero_p(slope.p())) {
                mpfr_swap(vx, nx);
                mpfr_swap(vy, ny);
                s = std::move(at);
                return true;
            }
            mpfr_set(nearest, at.nearest, MPFR_RNDN);
            const std::size_t nearest_point = at.nearest_point;
            if (mpfr_sgn(slope.p()) < 0) {
                mpfr_set(lo, t, MPFR_RNDN);
                at_lo = std::move(at);
                lo_found = true;
                if (by_exponent) lowest = mpfr_get_exp(t.p()) - 1;
                climb = climb == 0 ? 1 : 2 * climb;
            } else {
                mpfr_set(hi, t, MPFR_RNDN);
                if (by_exponent) highest = mpfr_get_exp(t.p()) - 1;
                climbing = false;
            }
            if (highest - lowest > 1) continue;
            mpfr_sub(width, hi, lo, MPFR_RNDN);
            if (narrow_enough(width, hi, length, nearest.ld())) break;
            // A demand point nearer the line than that resolution: the slope
            // jumps across the point by twice its load (times |d|) rather
            // than turning. Where the others' slope lies within that jump,
            // the least along d is the point's kink, or a hair beside it,
            // where Newton's steps in the plane would creep: the point's own
            // optimality test and the step off it decide there, not this
            // search. Elsewhere the bracket, on one side of the point, goes on.
            mpfr_mul(step, hi, length, MPFR_RNDN);
            mpfr_div_2si(step, step, LINE_NARROWING_BITS, MPFR_RNDN);
            // Newton's step from beside the kink sees only the point's own
            // curvature: the bracket halves instead.
            bool at_a_kink = mpfr_less_p(nearest, step);
            bool turning = false;
            if (at_a_kink) {
                if (turns_at(nx, ny, dx, dy, nearest_point, slope, share)) {
                    if (nearly_holds(nearest_point)) return false;
                    // The point is pulled well off: the least along d lies
                    // beside its kink, at the scale of the line's distance
                    // from it, where the slope turns smoothly, and the turn
                    // the point's own term sets is tried first.
                    at_a_kink = false;
                    turning = turn_beside(vx, vy, dx, dy, nearest_point, share, lo, hi, next);
                }
                kinks.push_back(nearest_point);
            }
            // Newton's step on the slope along d where it stays inside the
            // bracket and is at most half the step before the last, else the
            // bracket halves: every second pass halves the one or the other,
            // and Newton's steps, once they hold, square their distance each.
            bool stepped = false;
            // The nearest point, where the line passes it closer than the
            // resolution inside the bracket, is probed first: the slope may
            // jump there, which no Newton step sees coming.
            if (turning || (std::ranges::find(kinks, nearest_point) == kinks.end() &&
                            passes_by(vx, vy, dx, dy, nearest_point, step, lo, hi, next))) {
                mpfr_swap(step_before, last_step);
                mpfr_sub(last_step, next, t, MPFR_RNDN);
                mpfr_abs(last_step, last_step, MPFR_RNDN);
                mpfr_swap(t, next);
                stepped = true;
            } else if (!at_a_kink && mpfr_sgn(curvature.p()) > 0) {
                mpfr_div(next, slope, curvature, MPFR_RNDN);
                mpfr_sub(next, t, next, MPFR_RNDN);
                mpfr_sub(step, next, t, MPFR_RNDN);
                mpfr_abs(step, step, MPFR_RNDN);
                mpfr_mul_2ui(width, step, 1, MPFR_RNDN);
                if (mpfr_greater_p(next, lo) && mpfr_less_p(next, hi) &&
                    mpfr_lessequal_p(width, step_before)) {
                    mpfr_swap(step_before, last_step);
                    mpfr_set(last_step, step, MPFR_RNDN);
                    converged = narrow_enough(step, hi, length, nearest.ld());
                    mpfr_swap(t, next);
                    stepped = true;
                }
            }
            halving = !stepped;
            if (!stepped) {
                mpfr_swap(step_before, last_step);
                mpfr_sub(last_step, hi, lo, MPFR_RNDN);
                mpfr_div_2ui(last_step, last_step, 1, MPFR_RNDN);
                mpfr_add(t, lo, last_step, MPFR_RNDN);
            }
        }
        // Where Newton's step along d has settled, its point, a step too
        // short to tell from the turn, is where the steps in the plane start.
        if (converged && !steps_.failed()) {
            mpfr_mul(nx, dx, t, MPFR_RNDN);
            mpfr_add(nx, nx, vx, MPFR_RNDN);
            mpfr_mul(ny, dy, t, MPFR_RNDN);
            mpfr_add(ny, ny, vy, MPFR_RNDN);
            Slope at = slope_at(nx, ny);
            if (!at.on_a_point) {
                mpfr_swap(vx, nx);
                mpfr_swap(vy, ny);
                s = std::move(at);
                return true;
            }
        }
        if (!lo_found) return false;
        mpfr_mul(nx, dx, lo, MPFR_RNDN);
        mpfr_add(nx, nx, vx, MPFR_RNDN);
        mpfr_mul(ny, dy, lo, MPFR_RNDN);
        mpfr_add(ny, ny, vy, MPFR_RNDN);
        if (!at_lo) {
            at_lo = slope_at(nx, ny);
            if (at_lo->on_a_point) return false;
        }
        mpfr_swap(vx, nx);
        mpfr_swap(vy, ny);
        s = std::move(*at_lo);
        return true;
    }

    FloatSteps& steps_;
    const LoadedPoints& points_;
    double ref_x_ = 0.0;
    double ref_y_ = 0.0;
    int passes_ = 0;
    bool searched_ = false;
    int most_passes_ = REFINING_PASSES;
    mpfr_prec_t bits_ = BITS;

    // Whether the bound would settle the location at twice the precision,
    // where the gradient falls to its rounding there: the total curves
    // enough, over the nearest point's distance, for that rounding to tell
    // the digits. A segment of minimisers, or a total flat to the doubled
    // rounding too, gains nothing from more digits.
    [[nodiscard]] bool settles_when_wider(const Slope& s, const WideReal& rounding,
                                          const WideReal& vx, const WideReal& vy) const {
        const long double least = least_curvature(s).ld();
        if (!(least > 0.0L)) return false;
        const long double r =
            4.0L * std::ldexp(rounding.ld(), -static_cast<int>(bits_)) / least;
        return r <= settled(vx, vy) && r <= s.nearest.ld() / 8.0L &&
               8.0L * s.swing.ld() * r <= least;
    }

    // The precision doubled, with passes of its own; false at the ceiling.
    bool widened() {
        if (bits_ >= MOST_BITS || steps_.failed()) return false;
        bits_ *= 2;
        most_passes_ = passes_ + WIDER_PASSES;
        return true;
    }

    // |x| and |y| in the frame at the reference plus v.
    [[nodiscard]] Location in_frame(const WideReal& vx, const WideReal& vy) const {
        return {std::fabs(static_cast<long double>(ref_x_) + vx.ld()),
                std::fabs(static_cast<long double>(ref_y_) + vy.ld())};
    }
};

}  // namespace

std::optional<Refined> refined_minimiser(FloatSteps& steps, const LoadedPoints& points,
                                         Location at) {
    Refiner refiner(steps, points);
    return refiner.newton_from(WideReal(at.x, BITS), WideReal(at.y, BITS));
}

std::optional<Refined> minimiser_beside(FloatSteps& steps, const LoadedPoints& points,
                                        std::size_t k) {
    Refiner refiner(steps, points);
    const WideReal zero(BITS);
    // At the point: the others' pull R and curvature H (its own term left
    // out, as the slope leaves out the point it stands on).
    const Slope s = refiner.slope(zero, zero);
    WideReal pull(BITS), excess(BITS), along(BITS), ex(BITS), ey(BITS);
    mpfr_hypot(pull, s.gx, s.gy, MPFR_RNDN);
    WideReal load(points.w(k), BITS);
    mpfr_sub(excess, pull, load, MPFR_RNDN);
    if (mpfr_sgn(excess.p()) <= 0 || mpfr_zero_p(pull.p())) return std::nullopt;
    // The curvature along the pull, e^T H e with e = R / |R|.
    mpfr_div(ex, s.gx, pull, MPFR_RNDN);
    mpfr_div(ey, s.gy, pull, MPFR_RNDN);
    curvature_along(s, ex, ey, along);
    if (mpfr_sgn(along.p()) <= 0) return std::nullopt;
    // Newton's step from the vertex along -R: the total falls by
    // (|R| - w_k) s and curves by e^T H e s^2 / 2 along it.
    WideReal step(BITS), vx(BITS), vy(BITS);
    mpfr_div(step, excess, along, MPFR_RNDN);
    mpfr_mul(vx, ex, step, MPFR_RNDN);
    mpfr_neg(vx, vx, MPFR_RNDN);
    mpfr_mul(vy, ey, step, MPFR_RNDN);
    mpfr_neg(vy, vy, MPFR_RNDN);
    // The others' total g curves at least half its least curvature near the
    // point, so the total there lies above the point's own by at least
    // -(|R| - w_k) s + least s^2 / 4 at a distance s: the minimiser lies
    // within 4 (|R| - w_k) / least of the point (the bound `certified` draws
    // from twice the excess with its rounding), and the step, no longer,
    // within twice that of it. Where that is already inside the location's 12th digit, the
    // step is the answer.
    WideReal margin(BITS);
    mpfr_mul_2ui(margin, excess, 1, MPFR_RNDU);
    {
        const WideReal rounding = refiner.gradient_bound(s);
        WideReal own(BITS);
        mpfr_hypot(own, s.gx, s.gy, MPFR_RNDD);
        mpfr_sub(own, rounding, own, MPFR_RNDU);
        mpfr_mul_2ui(own, own, 1, MPFR_RNDU);
        mpfr_add(margin, margin, own, MPFR_RNDU);
    }
    std::optional<Refined> step_settles;
    if (const auto r = Refiner::certified(s, margin); r && 2.0L * *r <= refiner.settled(vx, vy)) {
        step_settles = refiner.refined(vx, vy, 2.0L * *r);
        if (refiner.own_digits_settled(vx, vy, 2.0L * *r)) return step_settles;
    }
    return refiner.newton_from(std::move(vx), std::move(vy), step_settles);
}

}  // namespace ie::procedures
