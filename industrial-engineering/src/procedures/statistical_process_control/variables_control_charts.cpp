#include "procedures/statistical_process_control/variables_control_charts.h"

#include <cmath>
#include <optional>

#include "procedures/result_finishing.h"
#include "procedures/statistical_process_control/control_chart_factors.h"
#include "procedures/thread_constant.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {
namespace {

// The factor of the validated subgroup size n from this thread's table.
template <ConstantBuilder Table>
Val factor(const Val& n) {
    return item(thread_constant<Table>(), n);
}

// The limit x + side A w of an X-bar chart (side +1 or -1). Where the limit
// lies near 0 the difference of x and the rounded A w keeps only the last bits
// of x: the limit is checked against x + side A w rounded once, a fused
// multiply-add of the doubles read.
Val limit_about(const Val& x, const Val& A, const Val& w, double side) {
    const Val road = side > 0 ? x + (A * w) : x - (A * w);
    const std::optional<double> center = exactly_double(x), factor = exactly_double(A),
                                width = exactly_double(w);
    if (!road || !road.value().is(ko::py::Kind::Float) || !std::isfinite(road.value().as_float()) ||
        !center || !factor || !width)
        return road;
    return checked_against(road, std::fma(side * *factor, *width, *center));
}

}  // namespace

// X-bar chart x-double-bar +/- A3 s-bar; S chart B3 s-bar, B4 s-bar.
ko::py::RuntimeResult ie_xbar_s_limits(ko::py::RuntimeValue grand_mean,
                                       ko::py::RuntimeValue mean_sd,
                                       ko::py::RuntimeValue subgroup_size) {
    InputChecks check;
    const Val x = check.finite("grand_mean", grand_mean);
    const Val s = check.positive("mean_sd", mean_sd);
    const Val n = check.whole("subgroup_size", subgroup_size, 2, 10);
    if (check.failed()) return check.failure();

    const Val A3 = factor<&build_a3_factors>(n);
    const Val B3 = factor<&build_b3_factors>(n);
    const Val B4 = factor<&build_b4_factors>(n);
    return finish({
        {"xbar_ucl", limit_about(x, A3, s, 1)},
        {"xbar_lcl", limit_about(x, A3, s, -1)},
        {"center", x},
        {"s_ucl", B4 * s},
        {"s_lcl", B3 * s},
        {"A3", A3},
        {"B3", B3},
        {"B4", B4},
    });
}

// X-bar chart x-double-bar +/- A2 R-bar; R chart D3 R-bar, D4 R-bar.
ko::py::RuntimeResult ie_xbar_r_limits(ko::py::RuntimeValue grand_mean,
                                       ko::py::RuntimeValue mean_range,
                                       ko::py::RuntimeValue subgroup_size) {
    InputChecks check;
    const Val x = check.finite("grand_mean", grand_mean);
    const Val R = check.positive("mean_range", mean_range);
    const Val n = check.whole("subgroup_size", subgroup_size, 2, 10);
    if (check.failed()) return check.failure();

    const Val A2 = factor<&build_a2_factors>(n);
    const Val D3 = factor<&build_d3_factors>(n);
    const Val D4 = factor<&build_d4_factors>(n);
    return finish({
        {"xbar_ucl", limit_about(x, A2, R, 1)},
        {"xbar_lcl", limit_about(x, A2, R, -1)},
        {"center", x},
        {"r_ucl", D4 * R},
        {"r_lcl", D3 * R},
        {"A2", A2},
        {"D3", D3},
        {"D4", D4},
    });
}

// sigma = R-bar / d2; the natural tolerance is 6 sigma (the int 6).
ko::py::RuntimeResult ie_sigma_from_range(ko::py::RuntimeValue mean_range,
                                          ko::py::RuntimeValue subgroup_size) {
    InputChecks check;
    const Val R = check.positive("mean_range", mean_range);
    const Val n = check.whole("subgroup_size", subgroup_size, 2, 10);
    if (check.failed()) return check.failure();

    const Val d2 = factor<&build_d2_factors>(n);
    const Val sigma = R / d2;
    Val natural_tolerance = 6 * sigma;
    // A sigma below the normal range has lost digits the tolerance six times
    // larger would show: that product from R-bar itself in long double.
    if (left_normal_range({&sigma})) natural_tolerance = narrow(6.0L * wide(R) / wide(d2));
    return finish({
        {"sigma", sigma},
        {"d2", d2},
        {"natural_tolerance", natural_tolerance},
    });
}

}  // namespace ie::procedures
