#include "procedures/inventory/order_up_to_level.h"

#include <optional>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

// sigma_P = sigma_d sqrt(T + L), S = d (T + L) + z sigma_P, order S - IP.
ko::py::RuntimeResult ie_order_up_to_level(ko::py::RuntimeValue mean_demand,
                                           ko::py::RuntimeValue sd_demand,
                                           ko::py::RuntimeValue review_period,
                                           ko::py::RuntimeValue lead_time,
                                           ko::py::RuntimeValue service_level,
                                           ko::py::RuntimeValue inventory_position) {
    InputChecks check;
    const Val d = check.positive("mean_demand", mean_demand);
    const Val s_d = check.positive("sd_demand", sd_demand);
    const Val T = check.positive("review_period", review_period);
    const Val L = check.nonnegative("lead_time", lead_time);
    const Val p = check.fraction("service_level", service_level, 0.5, 1.0);
    if (check.failed()) return check.failure();

    const Val z = normal_quantile(p);
    const Val sigma_P = s_d * sqrt(T + L);
    const Val S = (d * (T + L)) + (z * sigma_P);
    const Val ss = z * sigma_P;
    for (const Val* computed : {&z, &sigma_P, &S, &ss})
        if (!*computed) return computed->result();

    std::optional<Val> order;
    if (!inventory_position.is(ko::py::Kind::None)) {
        // Any finite position: zero, and below it for backorders.
        const Val IP = check.finite("inventory_position", inventory_position);
        if (check.failed()) return check.failure();
        order = max(0.0, S - IP);
    }
    return finish({
        {"order_up_to_level", S},
        {"safety_stock", ss},
        {"z", z},
        {"sd_protection_demand", sigma_P},
        {"order_quantity", order},
    });
}

}  // namespace ie::procedures
