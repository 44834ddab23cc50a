// The JSON form of a ComputeResult, as the compute bridge writes it and the
// question reader embeds it. Members in this order, each only when its rule
// holds:
//   "outcome"      always, a string
//   "message"      always, a string
//   "value"        always: a number, null when absent or not finite
//   "unit"         always: a string, null when absent
//   "solved_for"   when present (even empty)
//   "si"           when not empty: [[name, number or null], ...]
//   "values"       when not empty: [[name, value, unit], ...]
//   "target"       when present (even empty)
//   "phrase", "assumptions", "name", "equation"   when not empty
// inputs_read is never written. Numbers are the runtime's float texts, with a
// fractional part even when whole: 2.0, 0.25, 1e+16.
#pragma once

#include <string>

#include "engine/compute_result.h"
#include "json/value.h"

namespace ko::engine {

// The JSON object of a result.
[[nodiscard]] json::Value compute_result_json(const ComputeResult& result);

// The compact text of compute_result_json (no white space), as the compute
// bridge writes it.
[[nodiscard]] std::string write_compute_result(const ComputeResult& result);

}  // namespace ko::engine
