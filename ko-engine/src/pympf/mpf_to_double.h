// A multiple-precision float rounded back to a double.
#pragma once

#include "pympf/mpf_number.h"

namespace ko::mpf {

// Rounded to 53 bits (ties to even), then scaled into the double range: beyond
// it an infinity, below the normal range rounded once more onto the subnormal
// grid. Zeros of either sign give +0.0; NaN and infinities carry over.
[[nodiscard]] double mpf_to_f64(const MpfNumber& n);

}  // namespace ko::mpf
