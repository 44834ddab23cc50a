// Safety stock and reorder point for a cycle service level when both the
// demand per period and the lead time vary.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// safety_stock z sigma_DL, reorder_point d L + SS, sd_lead_time_demand
// sigma_DL = sqrt(L sigma_d^2 + d^2 sigma_L^2), z. The means must be positive,
// the deviations not negative, the service level strictly between 0.5 and 1;
// then Value "demand or lead time must vary (a standard deviation must be
// positive)" when both deviations are zero.
[[nodiscard]] ko::py::RuntimeResult ie_safety_stock_variable_lead_time(
    ko::py::RuntimeValue mean_demand, ko::py::RuntimeValue sd_demand,
    ko::py::RuntimeValue mean_lead_time, ko::py::RuntimeValue sd_lead_time,
    ko::py::RuntimeValue service_level);

}  // namespace ie::procedures
