#include "procedures/inventory/safety_stock_variable_lead_time.h"

#include <cmath>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

// sigma_DL^2 = L sigma_d^2 + d^2 sigma_L^2, each product from the left;
// SS = z sigma_DL, ROP = d L + SS.
ko::py::RuntimeResult ie_safety_stock_variable_lead_time(ko::py::RuntimeValue mean_demand,
                                                         ko::py::RuntimeValue sd_demand,
                                                         ko::py::RuntimeValue mean_lead_time,
                                                         ko::py::RuntimeValue sd_lead_time,
                                                         ko::py::RuntimeValue service_level) {
    InputChecks check;
    const Val d = check.positive("mean_demand", mean_demand);
    const Val s_d = check.nonnegative("sd_demand", sd_demand);
    const Val L = check.positive("mean_lead_time", mean_lead_time);
    const Val s_L = check.nonnegative("sd_lead_time", sd_lead_time);
    const Val p = check.fraction("service_level", service_level, 0.5, 1.0);
    if (check.failed()) return check.failure();

    // (0 < s_d) or (0 < s_L): the second test only when the first is false.
    Val varies = 0 < s_d;
    if (varies && !is_true(varies)) varies = 0 < s_L;
    if (!check.require(varies,
                       "demand or lead time must vary (a standard deviation must be positive)"))
        return check.failure();

    // Variances past the largest double (or below the smallest normal one)
    // whose square root is a double again: taken in long double.
    const long double dw = wide(d), Lw = wide(L), s_dw = wide(s_d), s_Lw = wide(s_L);
    const long double variance = Lw * s_dw * s_dw + dw * dw * s_Lw * s_Lw;
    if (!within_normal_range({Lw * s_dw, Lw * s_dw * s_dw, dw * dw, dw * dw * s_Lw,
                              dw * dw * s_Lw * s_Lw, variance})) {
        const Val z = normal_quantile(p);
        if (!z) return z.result();
        const long double safety = wide(z) * std::sqrt(variance);
        return finish({
            {"safety_stock", narrow(safety)},
            {"reorder_point", narrow(dw * Lw + safety)},
            {"sd_lead_time_demand", narrow(std::sqrt(variance))},
            {"z", z},
        });
    }

    const Val a = (L * s_d) * s_d;
    const Val b = ((d * d) * s_L) * s_L;
    const Val sigma_DL = sqrt(a + b);
    const Val z = normal_quantile(p);
    return finish({
        {"safety_stock", z * sigma_DL},
        {"reorder_point", (d * L) + (z * sigma_DL)},
        {"sd_lead_time_demand", sigma_DL},
        {"z", z},
    });
}

}  // namespace ie::procedures
