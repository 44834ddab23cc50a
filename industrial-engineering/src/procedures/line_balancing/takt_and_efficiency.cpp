#include "procedures/line_balancing/takt_and_efficiency.h"

#include <optional>

#include "procedures/line_balancing/station_assignment.h"
#include "procedures/line_balancing/typed_line.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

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
        stations = minimum_stations(total, C, available, D);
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
    if (!total) return total.result();
    const std::optional<FloatList> tasks = FloatList::read(t);  // floats, as checked
    // Every measure of the line, and whether it is overfilled, is judged on
    // the times as typed, each output rounded once: a line the typed tasks
    // fill exactly has no idle time, and none is ever negative.
    const TypedLine line = typed_line(tasks->values(), C.value().as_float(), N.value().as_int());
    if (!check.require(ko::py::bool_value(line.largest_task <= line.cycle_time),
                       "every task must fit within the cycle time") ||
        !check.require(ko::py::bool_value(line.work <= line.capacity),
                       "the stations cannot hold the total work at this cycle time"))
        return check.failure();

    const TypedDecimal idle = line.capacity - line.work;
    const Val efficiency = rounded_once(line.work.exact() / line.capacity.exact());
    const Val balance_delay = rounded_once(idle.exact() / line.capacity.exact());
    const Val idle_time = idle.rounded();
    return finish({
        {"efficiency", efficiency},
        {"balance_delay", balance_delay},
        {"idle_time", idle_time},
        {"total_task_time", total},
        {"minimum_stations", typed_minimum_stations(line.work, line.cycle_time)},
    });
}

}  // namespace ie::procedures
