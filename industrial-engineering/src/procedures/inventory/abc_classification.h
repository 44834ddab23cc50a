// ABC classification: items ranked by annual usage value, each put into class
// A, B or C by the share of the total value the items ranked above it hold.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// classes (a list of "A", "B", "C" in input order), count_a, count_b, count_c
// (ints), share_a, share_b. annual_values: 2 to 1000 values, none negative;
// a_share and b_share (0.8 and 0.95 when not given) strictly between 0 and 1,
// a_share below b_share; Value "the annual values must not all be 0".
[[nodiscard]] ko::py::RuntimeResult ie_abc_classification(ko::py::RuntimeValue annual_values,
                                                          ko::py::RuntimeValue a_share,
                                                          ko::py::RuntimeValue b_share);

}  // namespace ie::procedures
