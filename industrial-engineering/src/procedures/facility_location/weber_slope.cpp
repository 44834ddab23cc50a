/*
 * Sums, in MPFR, the gradient and curvature of the load-weighted distances at the reference plus
 * an offset v. One pass of slope_at takes each point's difference from from_point and adds its
 * terms to a Slope. curvature_along then reads only that Slope's second derivatives, so further
 * directions at the same place need no new pass.
 */
#include "procedures/facility_location/weber_slope.h"

#include <cstdint>

namespace ie::procedures {

namespace {

// The runtime's operators a slope takes per point, as WeberTotal charges.
constexpr std::uint64_t PASS_WORK = 20;

}  // namespace

void from_point(const SlopePass& pass, std::size_t j, const WideReal& vx, const WideReal& vy,
                WideReal& ax, WideReal& ay) {
    mpfr_set_d(ax, pass.ref_x, MPFR_RNDN);
    mpfr_sub_d(ax, ax, pass.points.frame_x(j), MPFR_RNDN);
    // v comes last: at 100 bits, a v of 1e-30 added first to a reference of 1e6 would vanish. ax
    // and ay are written before v is read, so they must not be the same objects as vx and vy.
    mpfr_add(ax, ax, vx, MPFR_RNDN);
    mpfr_set_d(ay, pass.ref_y, MPFR_RNDN);
    mpfr_sub_d(ay, ay, pass.points.frame_y(j), MPFR_RNDN);
    mpfr_add(ay, ay, vy, MPFR_RNDN);
}

Slope slope_at(const SlopePass& pass, const WideReal& vx, const WideReal& vy) {
    charge_work(pass.steps, PASS_WORK * pass.points.size());
    Slope s(pass.bits);
    mpfr_set_inf(s.nearest, 1);
    const mpfr_prec_t bits = pass.bits;
    WideReal ax(bits), ay(bits), d(bits), w(bits), ux(bits), uy(bits), c(bits), t(bits),
        inverse(bits);
    for (std::size_t i = 0; i < pass.points.size(); ++i) {
        from_point(pass, i, vx, vy, ax, ay);
        mpfr_hypot(d, ax, ay, MPFR_RNDN);
        mpfr_set_ld(w, pass.points.w(i), MPFR_RNDN);
        // Taken before the zero test, so the load of a point stood on counts here though its pull
        // does not.
        mpfr_add(s.loads, s.loads, w, MPFR_RNDU);
        // At distance 0 the quotient is infinite and 0 times it NaN, which would spoil every sum.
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
        // For w = 10 and a = (3, 4): u = (0.6, 0.8), the pull is (6, 8), c = 2, h11 gains 1.28,
        // h22 0.72, h12 loses 0.96.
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
        // Rounded up, as swing serves as a bound.
        mpfr_mul(t, c, inverse, MPFR_RNDU);
        mpfr_add(s.swing, s.swing, t, MPFR_RNDU);
    }
    return s;
}

// The total's curvature along (dx, dy), d^T H d, where `s` was taken.
void curvature_along(const Slope& s, const WideReal& dx, const WideReal& dy, WideReal& curvature) {
    WideReal t(s.bits());
    mpfr_sqr(curvature, dx, MPFR_RNDN);
    mpfr_mul(curvature, curvature, s.h11, MPFR_RNDN);
    mpfr_sqr(t, dy, MPFR_RNDN);
    mpfr_mul(t, t, s.h22, MPFR_RNDN);
    mpfr_add(curvature, curvature, t, MPFR_RNDN);
    // The symmetric matrix holds the cross term twice, hence the doubling. dx and dy are read
    // again here, so curvature must be a separate object.
    mpfr_mul(t, dx, dy, MPFR_RNDN);
    mpfr_mul(t, t, s.h12, MPFR_RNDN);
    mpfr_mul_2ui(t, t, 1, MPFR_RNDN);
    mpfr_add(curvature, curvature, t, MPFR_RNDN);
}

}  // namespace ie::procedures
