// The best order quantity under all-units quantity discounts: every unit of
// an order is charged the price of the tier the order reaches, and holding
// costs a fixed fraction of that price.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Q, unit_price, total_cost, tier (an int, 1 for the first), ordering_cost,
// holding_cost_per_year, purchase_cost of the cheapest tier. demand and
// order_cost positive, holding_rate strictly between 0 and 10; 1 to 50 breaks
// (none negative) and prices (all positive) of equal count, the first break 0,
// breaks rising and prices falling strictly.
[[nodiscard]] ko::py::RuntimeResult ie_eoq_quantity_discount(ko::py::RuntimeValue demand,
                                                             ko::py::RuntimeValue order_cost,
                                                             ko::py::RuntimeValue holding_rate,
                                                             ko::py::RuntimeValue break_quantities,
                                                             ko::py::RuntimeValue unit_prices);

}  // namespace ie::procedures
