// A unit learning curve T(n) = T1 n^b estimated from observations, with the
// learning rate r = 2^b: through two observed (unit, time) points, or by least
// squares on the logarithms of many, with the coefficient of determination.
// Every output is a float; no estimated rate is refused, one above 1 included.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// learning_rate, exponent (b = ln(t2/t1) / ln(n2/n1)) and first_unit_time
// (t1 / n1^b). Checked in the order unit1, unit2, time1, time2; the unit
// numbers need not be whole, but must differ.
[[nodiscard]] ko::py::RuntimeResult ie_learning_rate_from_two_units(ko::py::RuntimeValue unit1,
                                                                    ko::py::RuntimeValue time1,
                                                                    ko::py::RuntimeValue unit2,
                                                                    ko::py::RuntimeValue time2);

// learning_rate, exponent (the slope b of ln T on ln n), first_unit_time
// (exp of the intercept) and r_squared, from 2 to 10000 positive (unit, time)
// pairs. Unit numbers that are all equal are refused; times that are all equal
// give the flat fit b = 0 with r_squared 1.
[[nodiscard]] ko::py::RuntimeResult ie_learning_curve_fit(ko::py::RuntimeValue units,
                                                          ko::py::RuntimeValue times);

}  // namespace ie::procedures
