#include "procedures/inventory/turnover_and_kanban.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"

// Letters: G cost of goods sold, I average inventory, Y days per year; d demand
// rate, L lead time, C container size, a safety factor. The constants 52 and 1
// are ints.

namespace ie::procedures {

ko::py::RuntimeResult ie_inventory_turnover(ko::py::RuntimeValue cost_of_goods_sold,
                                            ko::py::RuntimeValue average_inventory,
                                            ko::py::RuntimeValue days_per_year) {
    InputChecks check;
    const Val G = check.positive("cost_of_goods_sold", cost_of_goods_sold);
    const Val I = check.positive("average_inventory", average_inventory);
    // The int default 365 comes back a float.
    const Val Y = check.positive("days_per_year", days_per_year);
    if (check.failed()) return check.failure();

    const Val t = G / I;
    return finish({
        {"turnover", t},
        {"days_of_supply", Y / t},
        {"weeks_of_supply", (52 * I) / G},
    });
}

ko::py::RuntimeResult ie_kanban_count(ko::py::RuntimeValue demand_rate,
                                      ko::py::RuntimeValue lead_time,
                                      ko::py::RuntimeValue container_size,
                                      ko::py::RuntimeValue safety_factor) {
    InputChecks check;
    const Val d = check.positive("demand_rate", demand_rate);
    const Val L = check.positive("lead_time", lead_time);
    const Val C = check.positive("container_size", container_size);
    const Val a = check.nonnegative("safety_factor", safety_factor);
    if (check.failed()) return check.failure();

    // 100 x 2 x 1.1 / 20 is 11.000000000000002: ceil_int forgives that noise,
    // where a plain ceiling would add a container.
    const Val x = ((d * L) * (1 + a)) / C;
    return finish({
        {"kanbans", ceil_int(x)},
        {"exact", x},
        {"max_inventory", ceil_int(x) * C},
    });
}

}  // namespace ie::procedures
