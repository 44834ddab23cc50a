// Time-weighted charts and run lengths: the limits of an EWMA chart at one
// sample and in the steady state, the tabular CUSUM over a series with its
// first signal, and the average run lengths of a Shewhart chart of subgroup
// means after a shift of the mean.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// ucl, lcl (at sample i), ucl_steady, lcl_steady, sd_ewma (at sample i), for
// 0 < smoothing <= 1, limits at +/- limit_sigma and samples 1 to 100000.
[[nodiscard]] ko::py::RuntimeResult ie_ewma_limits(ko::py::RuntimeValue target,
                                                   ko::py::RuntimeValue sigma,
                                                   ko::py::RuntimeValue smoothing,
                                                   ko::py::RuntimeValue limit_sigma,
                                                   ko::py::RuntimeValue sample_number);

// first_signal (an int: the first sample whose C+ or C- is above h, 0 for
// none), c_plus and c_minus (lists, one sum per observation), final_c_plus,
// final_c_minus; the sums start at 0 and go on after the signal.
[[nodiscard]] ko::py::RuntimeResult ie_tabular_cusum(ko::py::RuntimeValue data,
                                                     ko::py::RuntimeValue target,
                                                     ko::py::RuntimeValue k,
                                                     ko::py::RuntimeValue h);

// arl, beta, detection_probability, arl_in_control for a shift of `shift`
// process standard deviations, subgroups of 1 to 1000 and limits at
// +/- limit_sigma (0 < L <= 6) standard errors.
[[nodiscard]] ko::py::RuntimeResult ie_arl_shewhart(ko::py::RuntimeValue shift,
                                                    ko::py::RuntimeValue subgroup_size,
                                                    ko::py::RuntimeValue limit_sigma);

}  // namespace ie::procedures
