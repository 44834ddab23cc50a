// Ratios and time standards from a few measured quantities: the standard time
// of a time study, overall equipment effectiveness, and capacity utilisation.
// Ratios are plain fractions (a rating of 110 % is 1.1); every output is a float.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// standard_time, normal_time, mean_observed_time: NT = mean x rating, and
// ST = NT (1 + A) on the "job" basis or NT / (1 - A) on the "shift" basis,
// where the allowance is a share of the workday.
[[nodiscard]] ko::py::RuntimeResult ie_standard_time(ko::py::RuntimeValue observed_times,
                                                     ko::py::RuntimeValue rating,
                                                     ko::py::RuntimeValue allowance,
                                                     ko::py::RuntimeValue basis);

// oee, availability, performance, quality, run_time: OEE = A x P x Q with
// A = (T - D) / T, P = ct n / (T - D), Q = good / n. A performance above 1
// is refused beyond a rounding margin of 1e-9.
[[nodiscard]] ko::py::RuntimeResult ie_oee(ko::py::RuntimeValue planned_time,
                                           ko::py::RuntimeValue downtime,
                                           ko::py::RuntimeValue ideal_cycle_time,
                                           ko::py::RuntimeValue total_count,
                                           ko::py::RuntimeValue good_count);

// utilization (actual / design), efficiency (actual / effective) and
// effective_share (effective / design); the effective capacity may not
// exceed the design capacity, the actual output is not bounded.
[[nodiscard]] ko::py::RuntimeResult ie_capacity_utilization(ko::py::RuntimeValue design_capacity,
                                                            ko::py::RuntimeValue effective_capacity,
                                                            ko::py::RuntimeValue actual_output);

}  // namespace ie::procedures
