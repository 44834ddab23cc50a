#include "procedures/line_balancing/takt_and_efficiency.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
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
    if (total_task_time.is(ko::py::Kind::None))
        return finish({
            {"cycle_time", C},
            {"output_rate", rate},
        });

    const Val total = check.positive("total_task_time", total_task_time);
    if (check.failed()) return check.failure();
    return finish({
        {"cycle_time", C},
        {"output_rate", rate},
        {"minimum_stations", ceil_int(total / C)},
        {"exact_stations", total / C},
    });
}

}  // namespace ie::procedures
