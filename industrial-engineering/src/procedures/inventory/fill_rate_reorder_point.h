// The reorder point of a continuous-review (R, Q) policy that meets a target
// fill rate when lead-time demand is normal: the service factor z solves
// sigma L(z) = (1 - beta) Q, L the standard normal loss function.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// reorder_point mu + z sigma, safety_stock z sigma, z, expected_shortage_per_cycle,
// cycle_service_level. mean_ltd must be finite, sd_ltd and order_quantity
// positive, fill_rate strictly between 0 and 1. Value "the fill rate is too
// close to 1 for this order quantity" when the loss target is not above L(8);
// "the fill rate is too low for this order quantity (the reorder point would
// be negative)" only when the reorder point of a target at or above L(-8)
// comes out negative.
[[nodiscard]] ko::py::RuntimeResult ie_rq_fill_rate(ko::py::RuntimeValue mean_ltd,
                                                    ko::py::RuntimeValue sd_ltd,
                                                    ko::py::RuntimeValue order_quantity,
                                                    ko::py::RuntimeValue fill_rate);

}  // namespace ie::procedures
