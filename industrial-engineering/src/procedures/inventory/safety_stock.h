// Safety stock and reorder point for a cycle service level when the demand
// per period is normal and the lead time fixed.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// safety_stock z sigma_d sqrt(L), reorder_point d L + SS, z, sd_lead_time_demand,
// lead_time_demand. mean_demand, sd_demand and lead_time must be positive, the
// service level strictly between 0.5 and 1.
[[nodiscard]] ko::py::RuntimeResult ie_safety_stock(ko::py::RuntimeValue mean_demand,
                                                    ko::py::RuntimeValue sd_demand,
                                                    ko::py::RuntimeValue lead_time,
                                                    ko::py::RuntimeValue service_level);

}  // namespace ie::procedures
