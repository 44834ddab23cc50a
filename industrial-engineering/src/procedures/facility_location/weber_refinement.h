// The Weber location where long double cannot tell its 12 digits: beside a
// segment between loaded points whose pulls cancel (equal loads at its ends,
// or one point carrying nearly half the load of a layout near a line), the
// total is nearly flat along the segment, and the gradient long double forms
// there is mostly the rounding of the pulls it cancels; beside a demand point
// that its load nearly holds, the minimiser lies a hair from the point, where
// Weiszfeld's steps creep.
//
// Here Newton's steps are taken on the total's gradient and curvature in
// MPFR, every term its own, the curvature's terms as w (1 - u_x^2) = w u_y^2
// so that nothing cancels, until a proven bound (the gradient with its
// rounding over half the least curvature, where the curvature is held to stay
// that large within that distance) puts the minimiser within a small part of
// the location's size, far inside its 12th digit. The work is bounded: at
// most REFINING_PASSES passes over the points, each charged as the slopes it
// replaces.
#pragma once

#include <cstddef>
#include <optional>

#include "procedures/facility_location/weber_total.h"
#include "procedures/val_list.h"

namespace ie::procedures {

struct Refined {
    // A difference from the points' reference, as LoadedPoints holds them.
    Location at;
    // How far the minimiser may lie from `at`.
    long double distance;
    // `at` in the frame, the reference added before rounding: a coordinate
    // far smaller than the reference's, which the difference nearly cancels,
    // keeps its own digits.
    Location frame;
};

// The minimiser from an estimate `at` (a difference from the points'
// reference) near it, its bound certified; nothing where the passes run out
// first or the total is too flat for any bound (a segment of minimisers).
[[nodiscard]] std::optional<Refined> refined_minimiser(FloatSteps& steps,
                                                       const LoadedPoints& points, Location at);

// The minimiser beside loaded point k, the points' reference, which the
// others' pull exceeds its load: the step off the point along the pull that
// the others' curvature sets, then Newton's steps from there, as above.
[[nodiscard]] std::optional<Refined> minimiser_beside(FloatSteps& steps, const LoadedPoints& points,
                                                      std::size_t k);

}  // namespace ie::procedures
