#include "procedures/inventory/order_up_to_level.h"

#include <optional>

#include "procedures/inventory/normal_terms_exactly.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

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
        Val excess = S - IP;
        // A position near the level leaves S - IP the last bits of S, whose
        // terms each carry a rounding: the difference is checked against the
        // same formula taken with 256 bits.
        const std::optional<double> level = exactly_double(S), position = exactly_double(IP);
        if (level && position && *position > 0.5 * *level && *position < 2.0 * *level)
            excess = checked_against(
                excess,
                order_beyond_position(d.value().as_float(), s_d.value().as_float(),
                                      T.value().as_float(), L.value().as_float(),
                                      p.value().as_float(), z.value().as_float(), *position));
        order = max(0.0, excess);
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
