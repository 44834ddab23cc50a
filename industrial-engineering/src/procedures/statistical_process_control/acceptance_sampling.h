// Single sampling plans: a lot is accepted when a sample of n holds at most c
// defectives. The operating characteristic at a fraction defective p, with
// the average outgoing quality and total inspection under rectifying
// inspection.
#pragma once

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// min(1.0, sum_{j<=c} C(n, j) p^j (1 - p)^(n-j)) for ints c and n and a float p,
// no term skipped. A term whose coefficient has no double (n of 1030 or more)
// is formed from the coefficient's logarithm instead.
[[nodiscard]] Val acceptance_terms(const Val& c, const Val& n, const Val& p);

// probability_accept, aoq Pa p (N - n)/N, ati n + (1 - Pa)(N - n),
// probability_reject 1 - Pa (below 1/16 the sum of the terms above c, which
// keeps the digits the subtraction cancels); sample sizes 1 to 2000, c < n <= N.
[[nodiscard]] ko::py::RuntimeResult ie_acceptance_sampling(ko::py::RuntimeValue sample_size,
                                                           ko::py::RuntimeValue acceptance_number,
                                                           ko::py::RuntimeValue fraction_defective,
                                                           ko::py::RuntimeValue lot_size);

}  // namespace ie::procedures
