// Control limits of the charts for measured variables from subgroup
// statistics: X-bar and S, X-bar and R, and the process standard deviation
// from the average range. Subgroups hold 2 to 10 observations, the sizes the
// factor tables cover (control_chart_factors.h); no lower limit is clipped,
// the small subgroups' zero factors give 0.0 themselves.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// xbar_ucl, xbar_lcl, center, s_ucl, s_lcl, A3, B3, B4.
[[nodiscard]] ko::py::RuntimeResult ie_xbar_s_limits(ko::py::RuntimeValue grand_mean,
                                                     ko::py::RuntimeValue mean_sd,
                                                     ko::py::RuntimeValue subgroup_size);

// xbar_ucl, xbar_lcl, center, r_ucl, r_lcl, A2, D3, D4.
[[nodiscard]] ko::py::RuntimeResult ie_xbar_r_limits(ko::py::RuntimeValue grand_mean,
                                                     ko::py::RuntimeValue mean_range,
                                                     ko::py::RuntimeValue subgroup_size);

// sigma, d2, natural_tolerance (6 sigma).
[[nodiscard]] ko::py::RuntimeResult ie_sigma_from_range(ko::py::RuntimeValue mean_range,
                                                        ko::py::RuntimeValue subgroup_size);

}  // namespace ie::procedures
