#include "procedures/inventory/reorder_point.h"

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"

namespace ie::procedures {

// ROP = d L + SS; the lead-time demand d L is a product of its own.
ko::py::RuntimeResult ie_reorder_point(ko::py::RuntimeValue demand_rate,
                                       ko::py::RuntimeValue lead_time,
                                       ko::py::RuntimeValue safety_stock) {
    InputChecks check;
    const Val d = check.positive("demand_rate", demand_rate);
    const Val L = check.nonnegative("lead_time", lead_time);
    const Val SS = check.nonnegative("safety_stock", safety_stock);
    if (check.failed()) return check.failure();

    return finish({
        {"reorder_point", (d * L) + SS},
        {"lead_time_demand", d * L},
    });
}

}  // namespace ie::procedures
