// Process capability and performance: Cp and Cpk from a known mean and
// standard deviation, Pp and Ppk from measured data, the Taguchi index Cpm,
// and the share of a normal process outside its specification limits. Every
// output is a float; a mean outside the limits is no error (the one-sided
// indices then come out negative).
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// fraction_out, below_lsl, above_usl, ppm, yield; either limit may be None
// (not both: "give at least one specification limit"), and the two limits are
// compared only after both tails, so a non-finite limit is named first.
[[nodiscard]] ko::py::RuntimeResult ie_fraction_nonconforming(ko::py::RuntimeValue mean,
                                                              ko::py::RuntimeValue sd,
                                                              ko::py::RuntimeValue lsl,
                                                              ko::py::RuntimeValue usl);

}  // namespace ie::procedures
