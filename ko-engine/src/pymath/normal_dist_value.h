// Python's NormalDist() on runtime values: the standard normal distribution
// (mu 0.0, sigma 1.0) and its methods chosen by name. The double kernels and
// the refusals' texts are in num/normal_dist.h.
#pragma once

#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymath {

// NormalDist().<name>(arg) for "cdf", "pdf", "inv_cdf" and "zscore": a float.
// Unknown name: Unsupported "NormalDist.{}" (the argument is not looked at).
// The argument goes through value_to_float (Type "a number is required" ...).
// inv_cdf of p <= 0 or p >= 1: Value "p must be in the range 0.0 < p < 1.0"
// (NaN passes and gives NaN). The sigma refusals ("sigma must be non-negative",
// "cdf() not defined when sigma is zero" ...) are Value exceptions too, checked
// before the argument is converted.
[[nodiscard]] py::RuntimeResult invoke_normal_dist(std::string_view name,
                                                   const py::RuntimeValue& arg);

}  // namespace ko::pymath
