// Confidence bounds on the MTBF of a life test with a constant failure rate,
// stopped at a set time or at the r-th failure; the chi-square functions they
// rest on are in chi_square.h.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// mtbf T/r, lower_one_sided 2T/chi2(C; d), lower_two_sided 2T/chi2(1 - a/2; d),
// upper_two_sided 2T/chi2(a/2; 2r), with a = 1 - C and d = 2r + 2 for a
// time-terminated test ("time"), 2r for a failure-terminated one ("failure");
// failures 1 to 10000. Any other test text, compared by its bytes, is refused.
[[nodiscard]] ko::py::RuntimeResult ie_mtbf_confidence(ko::py::RuntimeValue total_time,
                                                       ko::py::RuntimeValue failures,
                                                       ko::py::RuntimeValue confidence,
                                                       ko::py::RuntimeValue test);

}  // namespace ie::procedures
