#include "procedures/inventory/turnover_and_kanban.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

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
    const Val days = Y / t;
    const Val weeks_inventory = 52 * I;
    const Val weeks = weeks_inventory / G;
    // A turnover below the double range, or an inventory too large to count
    // in weeks before the division, while the outputs may still be in range.
    if (left_normal_range({&t, &days, &weeks_inventory, &weeks})) {
        const long double turnover = wide(G) / wide(I);
        return finish({
            {"turnover", narrow(turnover)},
            {"days_of_supply", narrow(wide(Y) / turnover)},
            {"weeks_of_supply", narrow(52 * wide(I) / wide(G))},
        });
    }
    return finish({
        {"turnover", t},
        {"days_of_supply", days},
        {"weeks_of_supply", weeks},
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
    const Val lead_time_demand = d * L;
    const Val covered = lead_time_demand * (1 + a);
    const Val x = covered / C;
    if (left_normal_range({&lead_time_demand, &covered, &x})) {
        const Val exact = narrow(wide(d) * wide(L) * (1 + wide(a)) / wide(C));
        // Work too small for any double still takes one container.
        const Val kanbans = exact.value().as_float() == 0.0 ? Val(1) : ceil_int(exact);
        return finish({
            {"kanbans", kanbans},
            {"exact", exact},
            {"max_inventory", kanbans * C},
        });
    }
    return finish({
        {"kanbans", ceil_int(x)},
        {"exact", x},
        {"max_inventory", ceil_int(x) * C},
    });
}

}  // namespace ie::procedures
