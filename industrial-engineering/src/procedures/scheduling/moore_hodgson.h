// The least number of late jobs on one machine (Moore-Hodgson): jobs are added
// in due-date order, and whenever the job just added would end after its due
// date, the longest job scheduled so far is set aside as late.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// number_late, late_jobs (ascending), on_time_jobs (in processing order) and
// sequence (the on-time jobs, then the late ones); ints and lists of ints.
[[nodiscard]] ko::py::RuntimeResult ie_moore_hodgson(ko::py::RuntimeValue processing_times,
                                                     ko::py::RuntimeValue due_dates);

}  // namespace ie::procedures
