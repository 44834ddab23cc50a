// The permutation flow shop: jobs pass in the given row order through machines
// in series, every job on the same route, none passing another. The order is
// taken as given, not improved.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// makespan, completion_times (each job on the last machine), idle_time_last_machine
// (including the wait before its first job). `times`: one row per job, one
// column per machine; Value "processing times must not be negative" after the
// shape checks, for the first negative entry in row-major order.
[[nodiscard]] ko::py::RuntimeResult ie_flow_shop_makespan(ko::py::RuntimeValue times);

}  // namespace ie::procedures
