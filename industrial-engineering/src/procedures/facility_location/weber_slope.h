// The Weber total's gradient and curvature at a place, taken in MPFR, every
// term its own: what Newton's steps in the plane and the search along a line
// both stand on. Included by the refinement's .cpp files only.
#pragma once

#include <cstddef>

#include "procedures/facility_location/weber_total.h"
#include "procedures/facility_location/wide_real.h"

namespace ie::procedures {

// The total's slope at the reference plus v, every term its own; the point
// the estimate stands on, if any, left out and counted.
struct Slope {
    explicit Slope(mpfr_prec_t bits)
        : gx(bits),
          gy(bits),
          h11(bits),
          h12(bits),
          h22(bits),
          swing(bits),
          loads(bits),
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

// What a pass over the points works on: the points, their reference (as a
// double, which the frame's coordinates are exact differences from), the
// precision the refinement has reached, and the work it is charged to.
struct SlopePass {
    FloatSteps& steps;
    const LoadedPoints& points;
    double ref_x;
    double ref_y;
    mpfr_prec_t bits;
};

// a = (the reference + v) - point j.
void from_point(const SlopePass& pass, std::size_t j, const WideReal& vx, const WideReal& vy,
                WideReal& ax, WideReal& ay);

// The slope at the reference plus v, a pass over the points charged as the
// slopes it stands for.
[[nodiscard]] Slope slope_at(const SlopePass& pass, const WideReal& vx, const WideReal& vy);

// The total's curvature along (dx, dy), d^T H d, where `s` was taken.
void curvature_along(const Slope& s, const WideReal& dx, const WideReal& dy, WideReal& curvature);

}  // namespace ie::procedures
