// Choosing among candidate sites numbered from 1: the cheapest total cost at
// an expected volume, and the highest weighted factor score. Totals and scores
// are taken on the values as typed (typed_decimal.h), each printed rounded
// once; a later site wins only when its typed value is strictly better, so
// sites whose typed values are equal stay with the lower site number.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// total_costs (F_i + v_i Q per site), best_site, best_cost; 2 to 100 sites,
// costs and volume not negative.
[[nodiscard]] RuntimeResult ie_location_cost_volume(RuntimeValue fixed_costs,
                                                    RuntimeValue variable_costs,
                                                    RuntimeValue volume);

// weighted_scores (the sum of w_j s_ij per row), best_site,
// best_score; 1 to 100 weights, not negative; one score per weight in every row.
[[nodiscard]] RuntimeResult ie_factor_rating(RuntimeValue weights, RuntimeValue scores);

}  // namespace ie::procedures
