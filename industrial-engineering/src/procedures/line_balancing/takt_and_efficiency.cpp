#include "procedures/line_balancing/takt_and_efficiency.h"

#include <optional>

#include "procedures/line_balancing/station_assignment.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

ko::py::RuntimeResult ie_takt_time(ko::py::RuntimeValue available_time, ko::py::RuntimeValue demand,
                                   ko::py::RuntimeValue total_task_time) {
    InputChecks check;
    const Val available = check.positive("available_time", available_time);
    const Val D = check.positive("demand", demand);
    if (check.failed()) return check.failure();

    const Val C = available / D;
    const Val rate = D / available;  // not 1 / C, which can differ in the last bit

    // The total task time is checked only now: a refusal still ends the call.
    std::optional<Val> stations, exact;
    if (!total_task_time.is(ko::py::Kind::None)) {
        const Val total = check.positive("total_task_time", total_task_time);
        if (check.failed()) return check.failure();
        stations = minimum_stations(total, C);
        exact = total / C;
    }
    return finish({
        {"cycle_time", C},
        {"output_rate", rate},
        {"minimum_stations", stations},
        {"exact_stations", exact},
    });
}

ko::py::RuntimeResult ie_line_efficiency(ko::py::RuntimeValue task_times,
                                         ko::py::RuntimeValue cycle_time,
                                         ko::py::RuntimeValue stations) {
    InputChecks check;
    const Val t = check.list("task_times", task_times, 1, 1000, true, false);
    const Val C = check.positive("cycle_time", cycle_time);
    const Val N = check.whole("stations", stations, 1, 10000);
    if (check.failed()) return check.failure();

    const Val total = sum(t);
    const Val largest = max(t);
    // Each limit may be reached up to rounding: the capacity is widened by a
    // relative 1e-12, the factor formed first.
    if (!check.require(largest <= C * (1 + Val(1e-12)),
                       "every task must fit within the cycle time") ||
        !check.require(total <= (N * C) * (1 + Val(1e-12)),
                       "the stations cannot hold the total work at this cycle time"))
        return check.failure();

    const Val capacity = N * C;
    Val efficiency = total / capacity;
    Val balance_delay = 1 - efficiency;
    Val idle_time = (N * C) - total;  // the product formed again
    // Stations times a cycle time past the largest double, while the work and
    // what is left of the capacity stay below it.
    if (overflowed({&capacity})) {
        const long double wide_capacity = wide(N) * wide(C);
        const long double wide_efficiency = wide(total) / wide_capacity;
        efficiency = narrow(wide_efficiency);
        balance_delay = narrow(1 - wide_efficiency);
        idle_time = narrow(wide_capacity - wide(total));
    }
    return finish({
        {"efficiency", efficiency},
        {"balance_delay", balance_delay},
        {"idle_time", idle_time},
        {"total_task_time", total},
        {"minimum_stations", minimum_stations(total, C)},
    });
}

}  // namespace ie::procedures
