// The single-period order (the newsvendor) when demand is Poisson: the
// smallest whole quantity whose cumulative probability passes the critical
// ratio, refused when two quantities are equally good.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Q (an int), critical_ratio, expected_sales, expected_leftover,
// expected_profit, stockout_probability. The newsvendor's price checks first,
// then mean_demand positive and Value "mean_demand must be at most 500 for the
// Poisson model"; Value "two order quantities are equally good (the cumulative
// probability equals the critical ratio)" when a cumulative probability lies
// within 1e-12 of the ratio before one passes it. salvage is 0.0 when not given.
[[nodiscard]] ko::py::RuntimeResult ie_newsvendor_poisson(ko::py::RuntimeValue price,
                                                          ko::py::RuntimeValue cost,
                                                          ko::py::RuntimeValue mean_demand,
                                                          ko::py::RuntimeValue salvage);

}  // namespace ie::procedures
