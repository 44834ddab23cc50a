// The facility that minimises the load-weighted straight-line distance to the
// demand points (the Weber problem): a demand point when one is optimal, else
// the limit of Weiszfeld's iteration from the load-weighted centroid, answered
// where the total itself shows it to be the minimiser (weber_total.h).
// A point of load 0 changes nothing: it is tested for distinctness, and has
// no part in the frame, the optimality test, the iteration, its stop rule or
// its scale. The iteration works on the loaded points as differences
// from one of them near its estimate, so a far point of any load sets
// neither the grid nor the scale, and every threshold is a part of the loads'
// spread, so coordinates scaled by a power of two give the answer scaled by
// it. A step that does not lower the total beyond its rounding hands the
// estimate to the total at once, wherever it comes, so a layout whose mean
// rounds into a cycle (equal loads on a circle) settles in a few steps, not
// at the step cap.
//
// The work is bounded before the iteration starts: at most WEBER_MAX_STEPS
// Weiszfeld steps, each a pass over the loaded points, and a fixed number of
// rounds of descent and bursts of Newton's steps over the whole call, each a
// fixed number of passes. Where they run out, the estimate reached is the
// answer. An output is refused (Overflow, "too large or too small") only
// where no double prints its 12 digits: beyond the largest double, or below
// the smallest normal one where the value within its error bound, taken from
// the total's slope and curvature at the answer, does not have one 12-digit
// text.
//
// The optimality test's verdict is that of the real numbers the inputs stand
// for: a margin within the doubles' rounding is decided again in MPFR
// (resultant_verdict.h). A point that fails it by less than a small part of
// its resultant holds the minimiser a hair away: it is found by the step off
// the point and Newton's steps from there, and wherever long double cannot
// bound an answer within its 12 digits (beside a flat segment), Newton's
// steps in MPFR settle it (weber_refinement.h), in a bounded number of
// passes either way.
//
// Distinctness is tested on the points sorted by coordinates; the optimality
// test, quadratic in the points, runs from the last point back to the first
// that passes. Both run on the doubles of the validated lists, charging the
// runtime's steps one by one for the work they do. From SCREEN_FROM_POINTS
// points on, a point that a quick screen proves pulled off its place skips the
// exact test and charges nothing for it (resultant_screen.h).
#pragma once

#include <cstdint>

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// Weiszfeld's iteration stops after this many steps even if it has not settled.
inline constexpr std::int64_t WEBER_MAX_STEPS = 200000;

// The outputs x, y and total_weighted_distance as computed, before the
// 12-digit finishing: the body's work after its input checks, or its refusal.
[[nodiscard]] RuntimeResult weber_outputs(RuntimeValue x, RuntimeValue y, RuntimeValue weights);

// weber_outputs finished.
[[nodiscard]] RuntimeResult ie_weber_location(RuntimeValue x, RuntimeValue y, RuntimeValue weights);

}  // namespace ie::procedures
