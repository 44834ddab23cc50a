/*
 * Answers questions line by line: a line is parsed as JSON, its string goes to ask_question, and
 * the result is written compactly. run_ask hands this to run_lines together with a fallback answer
 * for a breakdown.
 */
#include "ask_command.h"

#include <istream>
#include <ostream>

#include "ask/answer_builder.h"
#include "ask/ask_question.h"
#include "engine/compute_result.h"
#include "json/reader.h"
#include "json/value.h"
#include "json/writer.h"
#include "probe_lines.h"

namespace ko::probe {

namespace {

std::string not_a_question() {
    json::Object object;
    object.append("outcome", json::Value::string("UNRECOGNIZED_FORMAT"));
    object.append("message", json::Value::string("not a question: expected a JSON string"));
    return json::write_compact(json::Value::object(std::move(object)));
}

}  // namespace

std::string answer_ask_line(const pack::EnginePack& pack, std::string_view line) {
    auto request = json::parse(line);
    if (!request) return unrecognized_line(request.error());
    const std::string* question = request->as_string();
    // as_string gives null for JSON of another kind, so an object or a number ends here.
    if (!question) return not_a_question();
    return json::write_compact(ask::ask_question(pack, *question));
}

void run_ask(const pack::EnginePack& pack, std::istream& in, std::ostream& out) {
    run_lines(
        in, out, [&](std::string_view line) { return answer_ask_line(pack, line); },
        [] {
            // Takes only the outcome and message of the engine's internal error and puts them in
            // the shape of an ask result.
            const engine::ComputeResult broken = engine::internal_error_result();
            return json::write_compact(ask::ask_result_base(broken.outcome, broken.message));
        });
}

}  // namespace ko::probe
