// Single-machine sequencing by a priority rule: shortest processing time,
// earliest due date, and the dispatching rule chosen by name (fcfs, spt, lpt,
// edd, cr). Every sort is stable on (key, position), so equal keys keep the
// lower job number first; the measures are those of schedule_metrics.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// The five measures, and the five tardiness measures when due_dates is not None.
[[nodiscard]] RuntimeResult ie_spt_sequence(RuntimeValue processing_times, RuntimeValue due_dates);

// The ten measures in due-date order.
[[nodiscard]] RuntimeResult ie_edd_sequence(RuntimeValue processing_times, RuntimeValue due_dates);

// The ten measures in the order of `rule`, matched byte for byte after the job
// checks: Value "rule is one of fcfs, spt, lpt, edd, cr" for any other text.
[[nodiscard]] RuntimeResult ie_dispatching_rule(RuntimeValue processing_times,
                                                RuntimeValue due_dates, RuntimeValue rule);

// This thread's list of the five rule names, as strs in the order above.
[[nodiscard]] RuntimeResult build_dispatch_rules();

}  // namespace ie::procedures
