// Order quantity models for constant demand: the economic order quantity, the
// economic production quantity, planned backorders, and the annual cost of a
// given order quantity. Every input is a number; every output a float.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// Q, orders_per_year, cycle_time, ordering_cost, holding_cost_per_year, total_cost.
[[nodiscard]] RuntimeResult ie_eoq(RuntimeValue demand, RuntimeValue order_cost,
                                   RuntimeValue holding_cost);

// Q, max_inventory, production_run_time, cycle_time, runs_per_year, total_cost;
// Value "the production rate must exceed the demand rate" unless D < P.
[[nodiscard]] RuntimeResult ie_epq(RuntimeValue demand, RuntimeValue production_rate,
                                   RuntimeValue order_cost, RuntimeValue holding_cost);

// Q, max_backorder, max_inventory, total_cost, orders_per_year,
// fraction_backordered_time.
[[nodiscard]] RuntimeResult ie_eoq_backorders(RuntimeValue demand, RuntimeValue order_cost,
                                              RuntimeValue holding_cost,
                                              RuntimeValue backorder_cost);

// total_cost, ordering_cost, holding_cost_per_year, purchase_cost,
// average_inventory; unit_cost is the float 0.0 when not given.
[[nodiscard]] RuntimeResult ie_inventory_total_cost(RuntimeValue demand, RuntimeValue order_cost,
                                                    RuntimeValue holding_cost,
                                                    RuntimeValue order_quantity,
                                                    RuntimeValue unit_cost);

}  // namespace ie::procedures
