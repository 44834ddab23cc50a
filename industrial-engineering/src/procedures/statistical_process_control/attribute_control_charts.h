// 3-sigma limits of the charts for counted attributes: fraction defective (p),
// number defective (np), defects per inspection unit (c), defects per unit in
// samples of several units (u), and the p chart derived from the defectives
// of each sample with the samples outside its limits. Lower limits are
// clipped at 0.0, the p chart's upper limit at 1.0 and the np chart's at the
// sample size; a point exactly on a limit is inside.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// ucl, lcl, center, sigma_p.
[[nodiscard]] ko::py::RuntimeResult ie_p_chart_limits(ko::py::RuntimeValue p_bar,
                                                      ko::py::RuntimeValue sample_size);

// ucl, lcl, center, sigma_np; ucl is the int sample size when the limit
// reaches it.
[[nodiscard]] ko::py::RuntimeResult ie_np_chart_limits(ko::py::RuntimeValue p_bar,
                                                       ko::py::RuntimeValue sample_size);

// ucl, lcl, center, sigma_c.
[[nodiscard]] ko::py::RuntimeResult ie_c_chart_limits(ko::py::RuntimeValue c_bar);

// ucl, lcl, center, sigma_u; a fractional number of units is accepted.
[[nodiscard]] ko::py::RuntimeResult ie_u_chart_limits(ko::py::RuntimeValue u_bar,
                                                      ko::py::RuntimeValue units);

// p_bar, ucl, lcl, out_of_control (the 1-based sample numbers outside the
// limits, a list of ints), count_out (an int); 2 to 500 whole counts, none
// above the sample size.
[[nodiscard]] ko::py::RuntimeResult ie_p_chart_from_samples(ko::py::RuntimeValue defectives,
                                                            ko::py::RuntimeValue sample_size);

}  // namespace ie::procedures
