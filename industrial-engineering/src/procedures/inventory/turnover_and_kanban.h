// Two measures of stock rather than optimisations of it: how often the
// inventory turns over in a year, and how many kanban containers cover the
// demand of the replenishment lead time.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// turnover G / I, days_of_supply Y / turnover, weeks_of_supply 52 I / G (a
// year of 52 weeks whatever days_per_year says). Every input must be positive;
// days_per_year arrives as the int 365 when not given.
[[nodiscard]] ko::py::RuntimeResult ie_inventory_turnover(ko::py::RuntimeValue cost_of_goods_sold,
                                                          ko::py::RuntimeValue average_inventory,
                                                          ko::py::RuntimeValue days_per_year);

// kanbans (an int, rounded up but forgiving floating-point noise), exact
// d L (1 + alpha) / C, max_inventory kanbans C. demand_rate, lead_time and
// container_size must be positive, safety_factor (0.0 when not given) not negative.
[[nodiscard]] ko::py::RuntimeResult ie_kanban_count(ko::py::RuntimeValue demand_rate,
                                                    ko::py::RuntimeValue lead_time,
                                                    ko::py::RuntimeValue container_size,
                                                    ko::py::RuntimeValue safety_factor);

}  // namespace ie::procedures
