// Process capability and performance: Cp and Cpk from a known mean and
// standard deviation, Pp and Ppk from measured data, the Taguchi index Cpm,
// and the share of a normal process outside its specification limits. Every
// output is a float; a mean outside the limits is no error (the one-sided
// indices then come out negative).
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// cpk, cp, cpu, cpl from a known mean and sd.
[[nodiscard]] ko::py::RuntimeResult ie_process_capability(ko::py::RuntimeValue usl,
                                                          ko::py::RuntimeValue lsl,
                                                          ko::py::RuntimeValue mean,
                                                          ko::py::RuntimeValue sd);

// ppk, pp, mean, sd from 2 to 10000 measurements, sd the sample standard
// deviation; "the data must vary" when it is 0, and when every measurement
// is the same number (rounding can leave such data a spread of a few ulps).
[[nodiscard]] ko::py::RuntimeResult ie_process_performance(ko::py::RuntimeValue data,
                                                           ko::py::RuntimeValue usl,
                                                           ko::py::RuntimeValue lsl);

// cpm, cp, tau (the root mean square deviation from the target, which must
// lie strictly between the limits).
[[nodiscard]] ko::py::RuntimeResult ie_cpm_taguchi(ko::py::RuntimeValue usl,
                                                   ko::py::RuntimeValue lsl,
                                                   ko::py::RuntimeValue mean,
                                                   ko::py::RuntimeValue sd,
                                                   ko::py::RuntimeValue target);

// fraction_out, below_lsl, above_usl, ppm, yield; either limit may be None
// (not both: "give at least one specification limit"), and the two limits are
// compared only after both tails, so a non-finite limit is named first.
[[nodiscard]] ko::py::RuntimeResult ie_fraction_nonconforming(ko::py::RuntimeValue mean,
                                                              ko::py::RuntimeValue sd,
                                                              ko::py::RuntimeValue lsl,
                                                              ko::py::RuntimeValue usl);

}  // namespace ie::procedures
