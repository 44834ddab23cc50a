// `ko-probe search`: search requests in, the search's JSON text out, one line each.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "pack/engine_pack.h"

namespace ko::probe {

// The answer to one request line {"query": text, "limit": n}: the JSON text of
// search_capabilities (limit 0 when absent or not a whole number of at least
// 0); for a line that is not JSON the compute command's answer; for JSON that
// is not an object with a string "query",
// {"outcome":"UNRECOGNIZED_FORMAT","message":"not a search request"}.
[[nodiscard]] std::string answer_search_line(const pack::EnginePack& pack, std::string_view line);

void run_search(const pack::EnginePack& pack, std::istream& in, std::ostream& out);

}  // namespace ko::probe
