// `ko-probe ask`: questions in, the question reader's answers out, one line each.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "pack/engine_pack.h"

namespace ko::probe {

// The answer to one line holding a question as a JSON string (so trailing
// spaces and any character survive): the compact text of ask_question; for a
// line that is not JSON the compute command's answer; for JSON that is not a
// string, {"outcome":"UNRECOGNIZED_FORMAT","message":"not a question: expected a JSON string"}.
[[nodiscard]] std::string answer_ask_line(const pack::EnginePack& pack, std::string_view line);

void run_ask(const pack::EnginePack& pack, std::istream& in, std::ostream& out);

}  // namespace ko::probe
