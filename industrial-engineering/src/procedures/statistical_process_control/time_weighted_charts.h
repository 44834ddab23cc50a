// Time-weighted charts and run lengths: the limits of an EWMA chart at one
// sample and in the steady state, the tabular CUSUM over a series with its
// first signal, and the average run lengths of a Shewhart chart of subgroup
// means after a shift of the mean.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// arl, beta, detection_probability, arl_in_control for a shift of `shift`
// process standard deviations, subgroups of 1 to 1000 and limits at
// +/- limit_sigma (0 < L <= 6) standard errors.
[[nodiscard]] ko::py::RuntimeResult ie_arl_shewhart(ko::py::RuntimeValue shift,
                                                    ko::py::RuntimeValue subgroup_size,
                                                    ko::py::RuntimeValue limit_sigma);

}  // namespace ie::procedures
