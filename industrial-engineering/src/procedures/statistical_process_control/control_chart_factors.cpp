/*
 * Turns fixed rows of nine constants into runtime dicts keyed by subgroup size. Each builder
 * passes its row to one shared helper and returns that helper's result; no table is kept here, so
 * a repeated call builds a new dict.
 */
#include "procedures/statistical_process_control/control_chart_factors.h"

#include <array>
#include <cstdint>
#include <vector>

#include "py/dict_value.h"
#include "py/value.h"

namespace ie::procedures {
namespace {

// Factors for the subgroup sizes 2, 3, ..., 10 in this order.
using Factors = std::array<double, 9>;

// The key comes from position alone, index i going under i + 2: in the d2 row 2.059, at index 2,
// lands under 4. A row with too few values still compiles, its last keys getting 0.0.
ko::py::RuntimeResult factor_table(const Factors& factors) {
    std::vector<ko::py::DictEntry> entries;
    entries.reserve(factors.size());
    std::int64_t n = 2;
    for (const double factor : factors)
        entries.push_back({ko::py::int_value(n++), ko::py::float_value(factor)});
    return ko::py::new_dict_value(std::move(entries));
}

}  // namespace

//                                   n = 2      3      4      5      6      7      8      9     10
ko::py::RuntimeResult build_d2_factors() {
    return factor_table({1.128, 1.693, 2.059, 2.326, 2.534, 2.704, 2.847, 2.97, 3.078});
}
ko::py::RuntimeResult build_a2_factors() {
    return factor_table({1.88, 1.023, 0.729, 0.577, 0.483, 0.419, 0.373, 0.337, 0.308});
}
ko::py::RuntimeResult build_d3_factors() {
    // Sizes 2 to 6 hold real 0.0 entries, which keep 0.076 under 7.
    return factor_table({0.0, 0.0, 0.0, 0.0, 0.0, 0.076, 0.136, 0.184, 0.223});
}
ko::py::RuntimeResult build_d4_factors() {
    return factor_table({3.267, 2.574, 2.282, 2.114, 2.004, 1.924, 1.864, 1.816, 1.777});
}
ko::py::RuntimeResult build_a3_factors() {
    return factor_table({2.659, 1.954, 1.628, 1.427, 1.287, 1.182, 1.099, 1.032, 0.975});
}
ko::py::RuntimeResult build_b3_factors() {
    return factor_table({0.0, 0.0, 0.0, 0.0, 0.03, 0.118, 0.185, 0.239, 0.284});
}
ko::py::RuntimeResult build_b4_factors() {
    return factor_table({3.267, 2.568, 2.266, 2.089, 1.97, 1.882, 1.815, 1.761, 1.716});
}

}  // namespace ie::procedures
