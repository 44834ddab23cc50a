/*
 * Turns a computed result into a JSON object and, through write_compute_result, into compact text.
 * The order of the append calls sets the order of the members, so moving one changes the written
 * form. Doubles held by the result itself pass through number_value, which keeps infinities and
 * NaN out of the output.
 */
#include "engine/compute_result_json.h"

#include <cmath>

#include "json/writer.h"
#include "pyfmt/float_repr.h"

namespace ko::engine {

namespace {

// A finite double as its float text ("2.0", "0.1", "1e+16"); null otherwise.
json::Value number_value(double x) {
    // JSON has no way to write an infinity or NaN, so these become null.
    if (!std::isfinite(x)) return json::Value();
    // The number is built from its text so that a whole value keeps its fraction: 2.0 is written
    // "2.0" and not "2". Should that text not be accepted as a JSON number, the double is
    // converted directly.
    std::optional<json::Number> number = json::Number::from_text(pyfmt::float_repr(x));
    return number ? json::Value::number(std::move(*number)) : json::Value::from_double(x);
}

json::Value optional_text(const std::optional<std::string>& text) {
    return text ? json::Value::string(*text) : json::Value();
}

}  // namespace

json::Value compute_result_json(const ComputeResult& result) {
    json::Object object;
    object.append("outcome", json::Value::string(result.outcome));
    object.append("message", json::Value::string(result.message));
    // A reader sees null both for an absent value and for one that is not finite; the outcome has
    // to tell them apart.
    object.append("value", result.value ? number_value(*result.value) : json::Value());
    object.append("unit", optional_text(result.unit));
    // Tests presence, not content, so an empty name is still written.
    if (result.solved_for) object.append("solved_for", json::Value::string(*result.solved_for));
    if (!result.si.empty()) {
        json::Array si;
        si.reserve(result.si.size());
        for (const SiEntry& entry : result.si)
            si.push_back(
                json::Value::array({json::Value::string(entry.name), number_value(entry.value)}));
        object.append("si", json::Value::array(std::move(si)));
    }
    if (!result.values.empty()) {
        json::Array values;
        values.reserve(result.values.size());
        // Here entry.value goes in as it is, without number_value, unlike the si entries above.
        for (const ResultValue& entry : result.values)
            values.push_back(json::Value::array(
                {json::Value::string(entry.name), entry.value, json::Value::string(entry.unit)}));
        object.append("values", json::Value::array(std::move(values)));
    }
    if (result.target) object.append("target", json::Value::string(*result.target));
    // The pack's shared texts have no absent state of their own here, so an empty one is left out.
    if (!result.phrase.empty()) object.append("phrase", json::Value::string(result.phrase));
    if (!result.assumptions.empty()) {
        json::Array assumptions;
        for (const std::string& text : result.assumptions)
            assumptions.push_back(json::Value::string(text));
        object.append("assumptions", json::Value::array(std::move(assumptions)));
    }
    if (!result.name.empty()) object.append("name", json::Value::string(result.name));
    if (!result.equation.empty()) object.append("equation", json::Value::string(result.equation));
    return json::Value::object(std::move(object));
}

std::string write_compute_result(const ComputeResult& result) {
    return json::write_compact(compute_result_json(result));
}

}  // namespace ko::engine
