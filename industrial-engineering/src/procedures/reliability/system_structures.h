// The reliability of a system from the reliabilities of its components:
// series, active parallel, a series of parallel stages, k-out-of-n voting, and
// the number of parallel components a target needs. Reliabilities are
// probabilities in [0, 1]; every output is a float but `components`, an int.
// A complement 1 - x below 2^-10 (an unreliability of parts near 1, the
// reliability of tiny parts in parallel) is formed itself, not by subtraction.
#pragma once

#include <string_view>

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// A new list of 1 to 500 floats from a list or tuple of finite numbers (the
// list validator's messages under `name`), each in [0, 1], else "every value
// of {name} must lie between 0 and 1" for the first outside.
[[nodiscard]] Val check_probabilities(std::string_view name, const Val& values);

// reliability the product of the R_i, unreliability 1 - that.
[[nodiscard]] ko::py::RuntimeResult ie_series_reliability(ko::py::RuntimeValue reliabilities);

// reliability 1 - prod (1 - R_i), unreliability the product itself.
[[nodiscard]] ko::py::RuntimeResult ie_parallel_reliability(ko::py::RuntimeValue reliabilities);

// reliability prod_stages [1 - prod_row (1 - r)], unreliability 1 - that; a
// rectangular matrix, one row per stage. The range of each value is tested in
// the product loop, after every structural fault of the matrix.
[[nodiscard]] ko::py::RuntimeResult ie_series_parallel_reliability(
    ko::py::RuntimeValue stage_reliabilities);

// reliability min(1.0, sum_{j=k}^{n} C(n, j) r^j (1 - r)^(n-j)), unreliability
// max(0.0, 1 - the uncapped sum); n (1 to 1000) is checked before k.
[[nodiscard]] ko::py::RuntimeResult ie_k_out_of_n_reliability(
    ko::py::RuntimeValue component_reliability, ko::py::RuntimeValue k, ko::py::RuntimeValue n);

// components the smallest m (at most 10000) with 1 - (1 - r)^m >= target, the
// power a repeated product; achieved_reliability 1 - that product.
[[nodiscard]] ko::py::RuntimeResult ie_redundancy_needed(
    ko::py::RuntimeValue target_reliability, ko::py::RuntimeValue component_reliability);

}  // namespace ie::procedures
