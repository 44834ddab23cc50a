/*
 * Turns a request line into key, inputs and target, computes the capability and writes its result
 * as JSON. run_compute repeats this through run_lines, with an internal error result as the
 * fallback.
 */
#include "compute_command.h"

#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

#include "coerce/given_value.h"
#include "engine/compute_result_json.h"
#include "engine/native_solve.h"
#include "engine/request_inputs.h"
#include "json/reader.h"
#include "json/writer.h"
#include "probe_lines.h"

namespace ko::probe {

std::string answer_compute_line(const pack::EnginePack& pack, std::string_view line) {
    auto request = json::parse(line);
    if (!request) return unrecognized_line(request.error());
    const json::Object* object = request->as_object();
    // JSON that is not an object leaves object null, so each key reads as absent. Such a line is
    // still computed, with an empty key and no target.
    auto member = [object](std::string_view key) -> const json::Value* {
        return object ? object->find(key) : nullptr;
    };
    const json::Value* key = member("key");
    const json::Value* target = member("target");
    std::string key_text = key && key->as_string() ? *key->as_string() : std::string();
    std::optional<std::string> target_text;
    if (target && target->as_string()) target_text = *target->as_string();
    // Used when "inputs" is absent. Being a const lvalue like *inputs, it lets the conditional
    // below bind a reference without copying a value.
    static const json::Value NO_INPUTS;
    const json::Value* inputs = member("inputs");
    std::vector<coerce::GivenInput> given =
        engine::read_request_inputs(inputs ? *inputs : NO_INPUTS);
    return engine::write_compute_result(
        engine::compute_capability(pack, key_text, given, target_text));
}

void run_compute(const pack::EnginePack& pack, std::istream& in, std::ostream& out) {
    // A breakdown inside one computation ends that request only.
    run_lines(
        in, out, [&](std::string_view line) { return answer_compute_line(pack, line); },
        [] { return engine::write_compute_result(engine::internal_error_result()); });
}

}  // namespace ko::probe
