// The reorder point of an item with constant demand: the demand during the
// lead time plus an optional safety stock.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// reorder_point d L + SS, lead_time_demand d L. demand_rate must be positive,
// lead_time and safety_stock (the float 0.0 when not given) not negative.
[[nodiscard]] ko::py::RuntimeResult ie_reorder_point(ko::py::RuntimeValue demand_rate,
                                                     ko::py::RuntimeValue lead_time,
                                                     ko::py::RuntimeValue safety_stock);

}  // namespace ie::procedures
