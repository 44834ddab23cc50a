// `ko-probe compute`: compute requests in, results out, one JSON line each.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "pack/engine_pack.h"

namespace ko::probe {

// The result line for one request line (without the line end):
//   - a line that is not JSON: {"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request:
//   {reader's error}"}
//   - otherwise the compact JSON of compute_capability's result for the
//     request's "key" (text, else empty), "inputs" (read_request_inputs: an
//     object's members, or [name, value] pairs, every element an input) and
//     "target" (text, else none).
[[nodiscard]] std::string answer_compute_line(const pack::EnginePack& pack, std::string_view line);

// Answers every line of `in` on `out`, one line each, in order; returns at the
// end of the input. Never stops on a bad line.
void run_compute(const pack::EnginePack& pack, std::istream& in, std::ostream& out);

}  // namespace ko::probe
