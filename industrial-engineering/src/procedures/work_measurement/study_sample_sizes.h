// How many observations a study needs before it is made: work sampling (a
// fraction of time within an absolute accuracy) and a time study (a mean cycle
// time within an accuracy relative to the mean). Both give sample_size (an
// int, past 64 bits when it must be), exact (the unrounded count) and z (the
// two-sided normal quantile of the confidence level).
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// n = z^2 p (1 - p) / h^2; proportion, accuracy and confidence strictly
// between 0 and 1.
[[nodiscard]] ko::py::RuntimeResult ie_work_sampling_sample_size(ko::py::RuntimeValue proportion,
                                                                 ko::py::RuntimeValue accuracy,
                                                                 ko::py::RuntimeValue confidence);

// n = (z s / (h x-bar))^2; mean and sd positive, accuracy and confidence
// strictly between 0 and 1.
[[nodiscard]] ko::py::RuntimeResult ie_time_study_sample_size(ko::py::RuntimeValue mean,
                                                              ko::py::RuntimeValue sd,
                                                              ko::py::RuntimeValue accuracy,
                                                              ko::py::RuntimeValue confidence);

}  // namespace ie::procedures
