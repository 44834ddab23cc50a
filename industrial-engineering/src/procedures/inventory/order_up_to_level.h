// The order-up-to level of a periodic-review policy, protecting against the
// demand of the review period plus the lead time, and the order size for a
// current inventory position.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// order_up_to_level S = d (T + L) + z sigma_d sqrt(T + L), safety_stock, z,
// sd_protection_demand, then order_quantity max(0.0, S - IP) only when
// inventory_position is not None (checked finite only after the four others
// are computed). mean_demand, sd_demand and review_period must be positive,
// lead_time not negative, service_level strictly between 0.5 and 1.
[[nodiscard]] ko::py::RuntimeResult ie_order_up_to_level(ko::py::RuntimeValue mean_demand,
                                                         ko::py::RuntimeValue sd_demand,
                                                         ko::py::RuntimeValue review_period,
                                                         ko::py::RuntimeValue lead_time,
                                                         ko::py::RuntimeValue service_level,
                                                         ko::py::RuntimeValue inventory_position);

}  // namespace ie::procedures
