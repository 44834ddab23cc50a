// Break-even analysis: the volume and revenue at which revenue covers fixed
// and variable cost, for one product and for several sold in a fixed revenue mix.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// break_even_units F/(p - v), break_even_revenue pF/(p - v), contribution_margin
// p - v, contribution_margin_ratio (p - v)/p and, only when target_profit is not
// None, units_for_target_profit (F + target)/(p - v). Value "the price must
// exceed the variable cost per unit" unless v < p; the target is checked last,
// after the four outputs are computed.
[[nodiscard]] ko::py::RuntimeResult ie_break_even(ko::py::RuntimeValue fixed_cost,
                                                  ko::py::RuntimeValue price,
                                                  ko::py::RuntimeValue variable_cost,
                                                  ko::py::RuntimeValue target_profit);

// break_even_revenue F/c, weighted_contribution_ratio c = sum (1 - v_i/p_i) w_i,
// revenue_by_product and units_by_product (one float per product). Value "the
// sales mix fractions must add up to 1" beyond 1e-9, "the weighted contribution
// must be positive" unless 0 < c.
[[nodiscard]] ko::py::RuntimeResult ie_multiproduct_break_even(ko::py::RuntimeValue fixed_cost,
                                                               ko::py::RuntimeValue prices,
                                                               ko::py::RuntimeValue variable_costs,
                                                               ko::py::RuntimeValue sales_mix);

}  // namespace ie::procedures
