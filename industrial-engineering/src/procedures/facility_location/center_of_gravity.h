// Demand points for the single-facility capabilities: three parallel lists of
// x coordinates, y coordinates and loads, checked once for all of them; and
// the centre of gravity, the facility at the load-weighted mean of the points.
#pragma once

#include <cstdint>

#include "procedures/val.h"
#include "procedures/validators.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// Points beyond this many are refused ("x takes at most 10000 values").
inline constexpr std::int64_t MAX_DEMAND_POINTS = 10000;

// The validated lists: new lists of floats of one length n, 1 <= n <= 10000.
struct DemandPoints {
    Val x;
    Val y;
    Val weights;
};

// x and y through check_list (1 to 10000 finite values), then weights with the
// rule that no value may be negative; then "x, y and weights must have the same
// number of values" and "the weights must not all be 0" (0 < their
// compensated sum). A refusal stays in `check`, and nothing after it runs.
[[nodiscard]] DemandPoints check_points_weights(InputChecks& check, const Val& x, const Val& y,
                                                const Val& weights);

// x = sum(x_i w_i) / sum(w), y = sum(y_i w_i) / sum(w), total_weight = sum(w).
[[nodiscard]] RuntimeResult ie_center_of_gravity(RuntimeValue x, RuntimeValue y,
                                                 RuntimeValue weights);

}  // namespace ie::procedures
