// Forecast error measures: the accuracy of a whole forecast against what
// happened, and the tracking signal period by period. An error is actual minus
// forecast, so a positive error means the forecast was too low.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// mad, mse, rmse, bias, running_sum_of_errors; then mape (in percent) only when
// no actual value is 0, and tracking_signal only when 0 < mad. Value "actual and
// forecast must have the same number of values" after each list's own checks.
[[nodiscard]] ko::py::RuntimeResult ie_forecast_errors(ko::py::RuntimeValue actual,
                                                       ko::py::RuntimeValue forecast);

// final_signal, signals (running sum of errors over the running MAD, 0.0 while
// every error so far is 0) and first_out_of_control, the int period in which
// |signal| first exceeds limit strictly (0 for none). Value "the tracking
// signal is undefined" when the running MAD underflows to 0 under a non-zero sum.
[[nodiscard]] ko::py::RuntimeResult ie_tracking_signal(ko::py::RuntimeValue actual,
                                                       ko::py::RuntimeValue forecast,
                                                       ko::py::RuntimeValue limit);

}  // namespace ie::procedures
