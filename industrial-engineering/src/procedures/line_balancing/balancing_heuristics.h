// Two heuristics that balance an assembly line: from the time of each task,
// the precedence rows [a, b] (task a before task b) and the cycle time, they
// fill stations one after the other, each by its own priority. Both give
// stations, assignment, station_times, efficiency, idle_time and
// minimum_stations; ties of priority go to the lower task number.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Ranked positional weight: a task's weight is its own time plus the times of
// every task that must follow it, directly or not (each counted once); the
// weights are also given, as positional_weights.
[[nodiscard]] ko::py::RuntimeResult ie_ranked_positional_weight(ko::py::RuntimeValue task_times,
                                                                ko::py::RuntimeValue precedence,
                                                                ko::py::RuntimeValue cycle_time);

// Largest candidate rule: the longest task first.
[[nodiscard]] ko::py::RuntimeResult ie_largest_candidate_rule(ko::py::RuntimeValue task_times,
                                                              ko::py::RuntimeValue precedence,
                                                              ko::py::RuntimeValue cycle_time);

}  // namespace ie::procedures
