// The single-period order (the newsvendor) when demand per period is normal:
// the demand quantile at the critical ratio, with the expected sales,
// leftover, shortage and profit through the standard normal loss function.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Q mu + z sd, critical_ratio, z, expected_sales, expected_leftover,
// expected_shortage, expected_profit. The newsvendor's price checks first,
// then mean_demand finite (it may be negative) and sd_demand positive; salvage
// is the float 0.0 when not given.
[[nodiscard]] ko::py::RuntimeResult ie_newsvendor_normal(ko::py::RuntimeValue price,
                                                         ko::py::RuntimeValue cost,
                                                         ko::py::RuntimeValue mean_demand,
                                                         ko::py::RuntimeValue sd_demand,
                                                         ko::py::RuntimeValue salvage);

}  // namespace ie::procedures
