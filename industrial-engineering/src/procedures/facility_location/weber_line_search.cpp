#include "procedures/facility_location/weber_line_search.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace ie::procedures {

namespace {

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

// The slope of the total along d where `s` was taken, and its curvature
// along d.
void along(const Slope& s, const WideReal& dx, const WideReal& dy, WideReal& slope,
           WideReal& curvature) {
    const mpfr_prec_t bits = s.bits();
    WideReal t(bits);
    mpfr_mul(slope, s.gx, dx, MPFR_RNDN);
    mpfr_mul(t, s.gy, dy, MPFR_RNDN);
    mpfr_add(slope, slope, t, MPFR_RNDN);
    curvature_along(s, dx, dy, curvature);
}

// The line v + t d against point j: the t of the foot of the
// perpendicular from j, -(a . d) / |d|^2, and j's distance from the
// line, |a x d| / |d|.
void foot_of(const SlopePass& pass, std::size_t j, const WideReal& vx, const WideReal& vy,
             const WideReal& dx, const WideReal& dy, WideReal& foot, WideReal& miss) {
    const mpfr_prec_t bits = pass.bits;
    WideReal ax(bits), ay(bits), dd(bits), t(bits);
    from_point(pass, j, vx, vy, ax, ay);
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
bool nearly_holds(const SlopePass& pass, std::size_t j) {
    const mpfr_prec_t bits = pass.bits;
    WideReal jx(bits), jy(bits), pull(bits), load(bits);
    mpfr_set_d(jx, pass.points.frame_x(j), MPFR_RNDN);
    mpfr_sub_d(jx, jx, pass.ref_x, MPFR_RNDN);
    mpfr_set_d(jy, pass.points.frame_y(j), MPFR_RNDN);
    mpfr_sub_d(jy, jy, pass.ref_y, MPFR_RNDN);
    const Slope at = slope_at(pass, jx, jy);
    mpfr_hypot(pull, at.gx, at.gy, MPFR_RNDN);
    mpfr_set_ld(load, pass.points.w(j), MPFR_RNDN);
    mpfr_sub(load, pull, load, MPFR_RNDN);
    mpfr_div_2ui(pull, pull, NEARLY_HOLDS_BITS, MPFR_RNDN);
    return mpfr_less_p(load, pull);
}

// Whether a bracket, or a step, of `width` along d settles the search:
// down to LINE_NARROWING_BITS below the bracket's upper end `hi`, and in
// the plane to NEAR_POINT_BITS below the distance of the point nearest
// the probe, where Newton's steps in the plane take over.
bool narrow_enough(const WideReal& width, const WideReal& hi, const WideReal& length,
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
int sign_along(const SlopePass& pass, const WideReal& vx, const WideReal& vy, const WideReal& dx,
               const WideReal& dy, const WideReal& t, long double keep_off, long double& nearest) {
    nearest = std::numeric_limits<long double>::infinity();
    charge_work(pass.steps, SIGN_WORK * pass.points.size());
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
    for (std::size_t i = 0; i < pass.points.size(); ++i) {
        const long double ax = px - pass.points.x(i);
        const long double ay = py - pass.points.y(i);
        const long double d = std::hypot(ax, ay);
        const long double off =
            place + 4.0L * eps * (std::fabs(pass.points.x(i)) + std::fabs(pass.points.y(i)) + d);
        if (!(d > 4.0L * off) || !(d > keep_off)) return 0;
        nearest = std::min(nearest, d);
        const long double w = pass.points.w(i);
        slope += w * (ax * dxl + ay * dyl) / d;
        bound += w * length * (2.0L * off / d + 8.0L * eps);
        pulls += w * length;
    }
    bound += 2.0L * static_cast<long double>(pass.points.size()) * eps * pulls;
    if (!std::isfinite(slope) || !(std::fabs(slope) > 2.0L * bound)) return 0;
    return slope < 0.0L ? -1 : 1;
}

// Whether the total's slope along d, `slope` at n beside point j, turns
// within j's kink: the others' slope, j's own term taken out, no steeper
// than j's load times |d|; `share` takes the part of j's jump that the
// others' slope takes back, -1 .. 1 where it turns.
bool turns_at(const SlopePass& pass, const WideReal& nx, const WideReal& ny, const WideReal& dx,
              const WideReal& dy, std::size_t j, const WideReal& slope, WideReal& share) {
    const mpfr_prec_t bits = pass.bits;
    WideReal ax(bits), ay(bits), t(bits), own(bits), w(bits), jump(bits);
    from_point(pass, j, nx, ny, ax, ay);
    mpfr_set_ld(w, pass.points.w(j), MPFR_RNDN);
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
bool turn_beside(const SlopePass& pass, const WideReal& vx, const WideReal& vy, const WideReal& dx,
                 const WideReal& dy, std::size_t j, const WideReal& share, const WideReal& lo,
                 const WideReal& hi, WideReal& at) {
    const mpfr_prec_t bits = pass.bits;
    WideReal miss(bits), t(bits), u(bits);
    foot_of(pass, j, vx, vy, dx, dy, at, miss);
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
bool passes_by(const SlopePass& pass, const WideReal& vx, const WideReal& vy, const WideReal& dx,
               const WideReal& dy, std::size_t j, const WideReal& resolution, const WideReal& lo,
               const WideReal& hi, WideReal& at) {
    WideReal miss(pass.bits);
    foot_of(pass, j, vx, vy, dx, dy, at, miss);
    return mpfr_less_p(miss, resolution) && mpfr_greater_p(at, lo) && mpfr_less_p(at, hi);
}

}  // namespace

bool least_along(const SlopePass& pass, WideReal& vx, WideReal& vy, const WideReal& dx,
                 const WideReal& dy, Slope& s) {
    const mpfr_prec_t bits = pass.bits;
    WideReal slope(bits), curvature(bits), lo(bits), hi(bits), t(bits), next(bits), nx(bits),
        ny(bits), width(bits), step(bits), last_step(bits), step_before(bits), length(bits),
        nearest(bits), share(bits);
    mpfr_set_inf(last_step, 1);
    mpfr_set_inf(step_before, 1);
    mpfr_hypot(length, dx, dy, MPFR_RNDN);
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
    for (int taken = 0; !converged && taken < LINE_PASSES && !pass.steps.failed(); ++taken) {
        const bool by_exponent = highest - lowest > 1;
        if (by_exponent) {
            long e = (lowest + highest) / 2;
            if (climbing) e = climb == 0 ? reach : std::min(lowest + climb, e);
            mpfr_set_ui_2exp(t, 1, e, MPFR_RNDN);
            // Far from the turn the slope's sign shows in long double; a
            // sign it proves moves the exponents on, but for the last,
            // whose slope the narrowing needs.
            long double unused = 0.0L;
            const int sign = sign_along(pass, vx, vy, dx, dy, t, 0.0L, unused);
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
            const int sign = sign_along(pass, vx, vy, dx, dy, t, step.ld(), near);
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
        Slope at = slope_at(pass, nx, ny);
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
            if (turns_at(pass, nx, ny, dx, dy, nearest_point, slope, share)) {
                if (nearly_holds(pass, nearest_point)) return false;
                // The point is pulled well off: the least along d lies
                // beside its kink, at the scale of the line's distance
                // from it, where the slope turns smoothly, and the turn
                // the point's own term sets is tried first.
                at_a_kink = false;
                turning = turn_beside(pass, vx, vy, dx, dy, nearest_point, share, lo, hi, next);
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
                        passes_by(pass, vx, vy, dx, dy, nearest_point, step, lo, hi, next))) {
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
    if (converged && !pass.steps.failed()) {
        mpfr_mul(nx, dx, t, MPFR_RNDN);
        mpfr_add(nx, nx, vx, MPFR_RNDN);
        mpfr_mul(ny, dy, t, MPFR_RNDN);
        mpfr_add(ny, ny, vy, MPFR_RNDN);
        Slope at = slope_at(pass, nx, ny);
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
        at_lo = slope_at(pass, nx, ny);
        if (at_lo->on_a_point) return false;
    }
    mpfr_swap(vx, nx);
    mpfr_swap(vy, ny);
    s = std::move(*at_lo);
    return true;
}

}  // namespace ie::procedures
