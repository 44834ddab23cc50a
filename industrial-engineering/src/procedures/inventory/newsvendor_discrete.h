// The single-period order (the newsvendor) over a listed demand distribution:
// the first listed demand whose cumulative probability passes the critical ratio.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Q (one of the demands), critical_ratio, expected_sales, expected_profit. The
// newsvendor's price checks first, then demands and probabilities (2 to 200
// values each, none negative), equal lengths, strictly increasing demands,
// probabilities adding up to 1 within 1e-9; Value "two order quantities are
// equally good (the cumulative probability equals the critical ratio)" when a
// cumulative probability before the last lies within 1e-12 of the ratio.
[[nodiscard]] ko::py::RuntimeResult ie_newsvendor_discrete(ko::py::RuntimeValue price,
                                                           ko::py::RuntimeValue cost,
                                                           ko::py::RuntimeValue demands,
                                                           ko::py::RuntimeValue probabilities,
                                                           ko::py::RuntimeValue salvage);

}  // namespace ie::procedures
