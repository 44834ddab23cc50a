// The facility that minimises the load-weighted city-block distance to the
// demand points: along each axis, a weighted median of the coordinates.
#pragma once

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// The first coordinate, in ascending order (ties by position), at which the
// plain running total of the weights reaches half their compensated sum.
// Where the running total equals the half, the exact sums decide: the weights
// so far short of the rest go on, beyond it stop there, and equal to it with
// the next coordinate in that order different, every value between the two
// is optimal: Value "every
// value between {} and {} is optimal (the median is not unique)", both "g".
// Reads its arguments only (validated lists of floats of one length).
[[nodiscard]] Val weighted_median_location(const Val& values, const Val& weights);

// x, y (the two medians, x first) and total_weighted_distance =
// sum w_i (|x - x_i| + |y - y_i|).
[[nodiscard]] RuntimeResult ie_rectilinear_location(RuntimeValue x, RuntimeValue y,
                                                    RuntimeValue weights);

}  // namespace ie::procedures
