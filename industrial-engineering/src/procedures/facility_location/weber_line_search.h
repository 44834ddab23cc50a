// The search along a Newton step that overshoots far: beside a flat segment
// a far light point alone curves the total, and the step Newton's model
// takes lands past the segment's ends, where no halving of it stands. The
// search brackets the turn of the total's slope along the step in bounded
// passes, moving the bracket on by signs long double proves, and hands the
// place it finds back to Newton's steps in the plane. Included by the
// refinement's .cpp files only.
#pragma once

#include "procedures/facility_location/weber_slope.h"
#include "procedures/facility_location/wide_real.h"

namespace ie::procedures {

// The least of the total along the Newton step d from v, where neither the
// step nor its halvings shorten the gradient and the step reaches past the
// model's reach: along a flat segment Newton's step overshoots its minimum
// by the square of the ratio of the distance along to the light point's
// distance across. The total is convex along d, so its slope changes sign
// once within the step: the bracket of t that holds the sign change is
// narrowed, first by halving the exponent of its upper end over the
// precision's, then by Newton's step on the slope where it stays inside and
// shortens, halving where not, in a bounded number of passes however far
// the overshoot. v moves to the end of the bracket that lowers the total, or
// to a point of slope 0, and `s` to the slope there; false where none of it
// is found, or where the bracket closes on a demand point that nearly holds
// the others' pull, which the step off that point decides instead.
[[nodiscard]] bool least_along(const SlopePass& pass, WideReal& vx, WideReal& vy,
                               const WideReal& dx, const WideReal& dy, Slope& s);

}  // namespace ie::procedures
