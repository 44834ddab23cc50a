// The measures of a line that need no task assignment: the takt time a line
// must keep to meet demand (with a total task time also the theoretical
// minimum number of stations), and how well given stations at a given cycle
// time are used.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// cycle_time (available time / demand) and output_rate (demand / available
// time, a division of its own); with total_task_time (None when not given)
// also minimum_stations (an int) and exact_stations. total_task_time is
// checked after the two outputs are computed; its refusal still ends the call.
[[nodiscard]] ko::py::RuntimeResult ie_takt_time(ko::py::RuntimeValue available_time,
                                                 ko::py::RuntimeValue demand,
                                                 ko::py::RuntimeValue total_task_time);

// efficiency (sum t / (N C)), balance_delay, idle_time, total_task_time and
// minimum_stations (an int). Every task must fit the cycle time and the total
// the N stations, both judged, like the first three outputs, on the times as
// typed (typed_line.h).
[[nodiscard]] ko::py::RuntimeResult ie_line_efficiency(ko::py::RuntimeValue task_times,
                                                       ko::py::RuntimeValue cycle_time,
                                                       ko::py::RuntimeValue stations);

}  // namespace ie::procedures
