// Forecasts from a least-squares straight line: the trend of a series over
// its period numbers 1 .. n, and demand regressed on a driver.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// forecast a + b (n + h), intercept a and slope b of the line through the data
// at periods 1 .. n; a slope within 1e-12 of the largest |y| becomes 0.0 before
// a is formed. At least 2 observations; horizon h an int from 1 to 10000.
[[nodiscard]] ko::py::RuntimeResult ie_linear_trend_forecast(ko::py::RuntimeValue data,
                                                             ko::py::RuntimeValue horizon);

// intercept, slope, r, r_squared, standard_error sqrt(SSE / (n - 2)) and, only
// when x_new is not None, forecast a + b x_new (x_new checked after the fit).
// At least 3 pairs; Value "x and y must both vary" when either list holds one
// value throughout or its sum of squares is not positive.
[[nodiscard]] ko::py::RuntimeResult ie_regression_forecast(ko::py::RuntimeValue x,
                                                           ko::py::RuntimeValue y,
                                                           ko::py::RuntimeValue x_new);

}  // namespace ie::procedures
