// The single-period order (the newsvendor) when demand is spread evenly
// between a lowest and a highest value.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Q a + CR (b - a), critical_ratio, expected_sales, expected_leftover,
// expected_profit. The newsvendor's price checks first, then low and high
// finite (either may be zero or negative) and Value "high must exceed low";
// salvage is the float 0.0 when not given.
[[nodiscard]] ko::py::RuntimeResult ie_newsvendor_uniform(ko::py::RuntimeValue price,
                                                          ko::py::RuntimeValue cost,
                                                          ko::py::RuntimeValue low,
                                                          ko::py::RuntimeValue high,
                                                          ko::py::RuntimeValue salvage);

}  // namespace ie::procedures
