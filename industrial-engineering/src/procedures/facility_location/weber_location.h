// The facility that minimises the load-weighted straight-line distance to the
// demand points (the Weber problem): a demand point when one is optimal, else
// the limit of Weiszfeld's iteration from the load-weighted centroid, answered
// only where the total itself shows it to be the minimiser (weber_total.h).
// Every threshold is a part of the largest |coordinate|, so coordinates
// scaled by a power of two give the answer scaled by it, bit for bit; the
// work is done in a frame where coordinates and loads lie near 1
// (weber_frame.h), and so takes the same time in any units. A step that does not
// lower the total beyond its rounding hands the estimate to the total at
// once, wherever it comes, so a layout whose mean rounds into a cycle (equal
// loads on a circle) settles in a few steps, not at the step cap.
// Where an output would not print its digits in the given units, the body
// raises Overflow, refused as too large or too small.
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
