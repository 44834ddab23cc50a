#include "procedures/inventory/safety_stock.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"

namespace ie::procedures {

// sigma_L = sigma_d sqrt(L), z = Phi^-1(CSL), SS = z sigma_L, ROP = d L + SS.
ko::py::RuntimeResult ie_safety_stock(ko::py::RuntimeValue mean_demand,
                                      ko::py::RuntimeValue sd_demand,
                                      ko::py::RuntimeValue lead_time,
                                      ko::py::RuntimeValue service_level) {
    InputChecks check;
    const Val d = check.positive("mean_demand", mean_demand);
    const Val s_d = check.positive("sd_demand", sd_demand);
    // Unlike the plain reorder point, a lead time of zero leaves nothing to protect.
    const Val L = check.positive("lead_time", lead_time);
    const Val p = check.fraction("service_level", service_level, 0.5, 1.0);
    if (check.failed()) return check.failure();

    const Val z = normal_quantile(p);
    const Val sigma_L = s_d * sqrt(L);
    return finish({
        {"safety_stock", z * sigma_L},
        {"reorder_point", (d * L) + (z * sigma_L)},
        {"z", z},
        {"sd_lead_time_demand", sigma_L},
        {"lead_time_demand", d * L},
    });
}

}  // namespace ie::procedures
