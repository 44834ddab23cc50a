// The simplest time-series forecasts over observations in time order, oldest
// first: the moving average, the weighted moving average and simple
// exponential smoothing. Holt's method, which adds a trend, is holt_trend.h.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// forecast (the last entry) and forecasts, the mean of each window of `periods`
// observations: N - n + 1 entries, for periods n + 1 .. N + 1. Value "periods
// must not exceed the number of observations".
[[nodiscard]] ko::py::RuntimeResult ie_moving_average_forecast(ko::py::RuntimeValue data,
                                                               ko::py::RuntimeValue periods);

// forecast = sum w_i A_i / sum w_i over the last k observations, the last weight
// on the most recent one, and weight_sum. Value "there must be at least as many
// observations as weights", "the weights must not all be 0".
[[nodiscard]] ko::py::RuntimeResult ie_weighted_moving_average(ko::py::RuntimeValue data,
                                                               ko::py::RuntimeValue weights);

// forecast F_(N+1) and forecasts F_1 .. F_(N+1) (N + 1 entries), F_(t+1) =
// F_t + alpha (A_t - F_t) from F_1 = initial_forecast, or the first observation
// when it is None. alpha = 1 is accepted, 0 is not.
[[nodiscard]] ko::py::RuntimeResult ie_exponential_smoothing(ko::py::RuntimeValue data,
                                                             ko::py::RuntimeValue alpha,
                                                             ko::py::RuntimeValue initial_forecast);

}  // namespace ie::procedures
