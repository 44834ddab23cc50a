// Learning curves of known rate: a first unit that takes T1 and a learning
// rate r, the factor by which each doubling of output multiplies time, with
// the exponent b = log2 r. The unit model gives the n-th unit T1 n^b; the
// cumulative-average (Wright) model gives the first N units the average T1 N^b.
#pragma once

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// log(rate) / log(2.0); the rate is already known to be positive.
[[nodiscard]] Val learning_exponent(const Val& rate);

// unit_time (T1 n^b) and exponent; unit a whole number from 1 to 10^12.
[[nodiscard]] ko::py::RuntimeResult ie_learning_curve_unit(ko::py::RuntimeValue first_unit_time,
                                                           ko::py::RuntimeValue learning_rate,
                                                           ko::py::RuntimeValue unit);

// total_time (T1 times the sum of i^b for i = 1 to N, added one by one),
// average_time and last_unit_time; units from 1 to 200000, one step per unit.
[[nodiscard]] ko::py::RuntimeResult ie_learning_curve_total(ko::py::RuntimeValue first_unit_time,
                                                            ko::py::RuntimeValue learning_rate,
                                                            ko::py::RuntimeValue units);

// cumulative_average_time (T1 N^b), total_time (that times N) and unit_time
// (the time of unit N); units from 1 to 10^12.
[[nodiscard]] ko::py::RuntimeResult ie_learning_curve_cumulative_average(
    ko::py::RuntimeValue first_unit_time, ko::py::RuntimeValue learning_rate,
    ko::py::RuntimeValue units);

}  // namespace ie::procedures
