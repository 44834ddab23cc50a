// A given reorder point judged against normal lead-time demand: the cycle
// service level it gives, its safety stock, the expected shortage per cycle
// and, with an order quantity, the fill rate.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// cycle_service_level Phi(z), z (R - mu) / sigma, safety_stock R - mu,
// expected_shortage_per_cycle sigma L(z), then fill_rate max(0.0, 1 - ESC/Q)
// only when order_quantity is not None (checked positive only after the four
// others are computed). mean_ltd and reorder_point must be finite, sd_ltd positive.
[[nodiscard]] ko::py::RuntimeResult ie_service_level_from_reorder_point(
    ko::py::RuntimeValue mean_ltd, ko::py::RuntimeValue sd_ltd, ko::py::RuntimeValue reorder_point,
    ko::py::RuntimeValue order_quantity);

}  // namespace ie::procedures
