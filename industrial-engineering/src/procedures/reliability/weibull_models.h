// Weibull life models: the three-parameter distribution evaluated at a time,
// and shape and scale fitted to complete failure data by median-rank
// regression. Every output is a float.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// reliability exp(-x^beta), x = (t - gamma)/eta; unreliability -expm1(-x^beta);
// hazard_rate (beta/eta) x^(beta - 1) (at the location: 0.0, 1/eta or
// refused, as beta is above, at or below 1); mttf gamma + eta Gamma(1 + 1/beta);
// b10_life gamma + eta (-ln 0.9)^(1/beta). The location is checked before
// the time. A power or gamma past the double range ends it with Overflow.
[[nodiscard]] ko::py::RuntimeResult ie_weibull_reliability(ko::py::RuntimeValue shape,
                                                           ko::py::RuntimeValue scale,
                                                           ko::py::RuntimeValue time,
                                                           ko::py::RuntimeValue location);

// shape, scale and r_squared of the least-squares line of ln(-ln(1 - F_i)) on
// ln t_(i), F_i = (i - 0.3)/(n + 0.4) (Bernard's median ranks), for 3 to 1000
// positive times in any order; "the failure times must not all be equal"
// when the log times do not vary.
[[nodiscard]] ko::py::RuntimeResult ie_weibull_median_rank_regression(
    ko::py::RuntimeValue failure_times);

}  // namespace ie::procedures
