#include "procedures/facility_location/weber_refinement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "procedures/facility_location/weber_line_search.h"
#include "procedures/facility_location/weber_slope.h"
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
// A Newton step that holds brings the gradient down by more than 2^this.
constexpr unsigned long HOLDING_NEWTON_BITS = 4;
// The minimiser within this part of the location's largest |coordinate|:
// far inside the 12th digit of either coordinate of a similar size.
constexpr long double SETTLED_PART = 0x1p-60L;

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
        return slope_at(pass(), vx, vy);
    }

    // A pass over the points at the precision reached, uncounted.
    [[nodiscard]] SlopePass pass() const { return {steps_, points_, ref_x_, ref_y_, bits_}; }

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
            if (!moved) {
                if (searched_ || !beyond_the_model(s, dx0, dy0)) return settled_before;
                searched_ = true;
                if (!least_along(pass(), vx, vy, dx0, dy0, s)) return settled_before;
            }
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
