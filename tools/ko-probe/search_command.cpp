/*
 * Answers capability searches line by line: each line is parsed, checked for a string query and
 * handed to the search with a cleaned-up limit.
 */
#include "search_command.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "ask/capability_search.h"
#include "json/reader.h"
#include "json/value.h"
#include "json/writer.h"
#include "probe_lines.h"

namespace ko::probe {

namespace {

std::string not_a_search_request() {
    json::Object object;
    object.append("outcome", json::Value::string("UNRECOGNIZED_FORMAT"));
    object.append("message", json::Value::string("not a search request"));
    return json::write_compact(json::Value::object(std::move(object)));
}

std::size_t limit_of(const json::Value* limit) {
    const json::Number* n = limit ? limit->as_number() : nullptr;
    if (!n) return 0;
    const double x = n->to_double();
    // Written as !(x >= 0) so that NaN is turned down too; -1 and 2.5 also give 0.
    if (!(x >= 0) || x != std::floor(x)) return 0;
    // The cap comes before the cast because converting a double too large for size_t is undefined;
    // 1e300 gives 1000000000.
    return x >= 1e9 ? 1000000000u : static_cast<std::size_t>(x);
}

}  // namespace

std::string answer_search_line(const pack::EnginePack& pack, std::string_view line) {
    auto request = json::parse(line);
    if (!request) return unrecognized_line(request.error());
    const json::Object* object = request->as_object();
    const json::Value* query = object ? object->find("query") : nullptr;
    if (!query || !query->as_string()) return not_a_search_request();
    // A non-null query implies a non-null object, so the limit lookup needs no check.
    return ask::search_capabilities(pack, *query->as_string(), limit_of(object->find("limit")));
}

void run_search(const pack::EnginePack& pack, std::istream& in, std::ostream& out) {
    run_lines(
        in, out, [&](std::string_view line) { return answer_search_line(pack, line); },
        [] { return std::string("[]"); });
}

}  // namespace ko::probe
