// Holt's trend: exponential smoothing of a level and a trend, forecasting
// h periods beyond the last observation.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// forecast L + h T, level L and trend T after the last observation, from the
// level and trend before the first; per observation
//   L_t = alpha A_t + (1 - alpha)(L_(t-1) + T_(t-1)),
//   T_t = beta (L_t - L_(t-1)) + (1 - beta) T_(t-1).
// horizon h is an int from 1 to 1000.
[[nodiscard]] ko::py::RuntimeResult ie_holt_trend(ko::py::RuntimeValue data,
                                                  ko::py::RuntimeValue alpha,
                                                  ko::py::RuntimeValue beta,
                                                  ko::py::RuntimeValue initial_level,
                                                  ko::py::RuntimeValue initial_trend,
                                                  ko::py::RuntimeValue horizon);

}  // namespace ie::procedures
