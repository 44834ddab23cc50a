// What every ko-probe command shares: one answer line per request line, and
// the answer to a line that is not JSON.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ko::probe {

// {"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: {error}"}
[[nodiscard]] std::string unrecognized_line(const std::string& error);

// Answers every line of `in` on `out`, in order, flushing each; a breakdown
// while answering one line gives `on_breakdown()` for it and the run goes on.
void run_lines(std::istream& in, std::ostream& out,
               const std::function<std::string(std::string_view)>& answer,
               const std::function<std::string()>& on_breakdown);

}  // namespace ko::probe
