#include "ask/answer_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "ask/form_matching.h"
#include "ask/question_tokens.h"
#include "engine/compute_result_json.h"
#include "engine/native_solve.h"
#include "engine/relation_road.h"
#include "pyfmt/format_sig.h"

namespace ko::ask {

namespace {

json::Value text_or_null(const std::optional<std::string>& text) {
    return text ? json::Value::string(*text) : json::Value();
}

// One entry per input name in first-seen order, each holding its last value.
json::Value inputs_object(const std::vector<coerce::GivenInput>& inputs) {
    json::Object object;
    for (const coerce::GivenInput& input : inputs)
        object.insert(input.name, given_value_to_json(input.value));
    return json::Value::object(std::move(object));
}

// `x` times `scale`, to as many of the twelve digits every result is given
// with as it is known to: `x` stands for any value within half a unit of its
// twelfth digit, and a digit the product of one of them may not have is never
// given ("52 × 0.166666666667" is 8.6666666667, never 8.66666666668).
double scaled_result(double x, double scale) {
    if (x == 0.0 || !std::isfinite(x)) return x * scale;
    constexpr int DIGITS = 12;
    const double half = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - (DIGITS - 1));
    for (int digits = DIGITS; digits > 0; --digits) {
        const std::string low = pyfmt::format_sig((x - half) * scale, digits);
        if (low == pyfmt::format_sig((x + half) * scale, digits)) return std::strtod(low.c_str(), nullptr);
    }
    return x * scale;
}

// The asked time in the unit the question asks it in: its value, and the
// main result's where it is that one, times `scale`.
void convert_asked_time(engine::ComputeResult& computed, const std::string& target, double scale) {
    const auto scaled = [&](double x) { return scaled_result(x, scale); };
    for (engine::ResultValue& value : computed.values)
        if (const json::Number* number = value.value.as_number(); value.name == target && number)
            value.value = json::Value::from_double(scaled(number->to_double()));
    if (computed.value && computed.solved_for == target) computed.value = scaled(*computed.value);
}

}  // namespace

json::Value ask_result_base(std::string_view outcome, std::string_view message) {
    json::Object result;
    result.insert("outcome", json::Value::string(std::string(outcome)));
    result.insert("capability", json::Value());
    result.insert("inputs", json::Value::object());
    result.insert("target", json::Value());
    result.insert("message", json::Value::string(std::string(message)));
    return json::Value::object(std::move(result));
}

std::pair<std::string, std::string> capability_name_kind(const pack::EnginePack& pack,
                                                         std::string_view key) {
    if (const pack::Relation* relation = engine::find_relation(pack, key))
        return {relation->name, "formula"};
    if (const pack::ProcedureSpec* procedure = engine::find_capability(pack.procedures, key))
        return {procedure->name.str(), "procedure"};
    return {};
}

std::vector<json::Value> build_alternatives(const pack::EnginePack& pack,
                                            const std::vector<std::string>& keys) {
    std::vector<json::Value> alternatives;
    alternatives.reserve(keys.size());
    for (const std::string& key : keys) {
        json::Object alternative;
        alternative.insert("capability", json::Value::string(key));
        alternative.insert("name", json::Value::string(capability_name_kind(pack, key).first));
        alternatives.push_back(json::Value::object(std::move(alternative)));
    }
    return alternatives;
}

json::Value build_answer(const pack::EnginePack& pack, const Reading& reading,
                         std::string_view reading_word, std::vector<json::Value> alternatives) {
    const auto [name, kind] = capability_name_kind(pack, reading.key);
    const bool formula = kind == "formula";
    // A procedure computes its primary output whatever the question asked for.
    const std::optional<std::string> request_target =
        formula ? reading.target : std::optional<std::string>();

    json::Object request;
    request.insert("key", json::Value::string(reading.key));
    request.insert("inputs", inputs_object(reading.inputs));
    request.insert("target", text_or_null(request_target));

    json::Object result;
    result.insert("capability", json::Value::string(reading.key));
    result.insert("name", json::Value::string(name));
    result.insert("kind", json::Value::string(kind));
    result.insert("inputs", *request.find("inputs"));
    result.insert("target", text_or_null(reading.target));
    result.insert("request", json::Value::object(std::move(request)));
    result.insert("reading", json::Value::string(std::string(reading_word)));
    if (!alternatives.empty())
        result.insert("alternatives", json::Value::array(std::move(alternatives)));

    if (!reading.complete()) {
        std::vector<std::string> notes;
        if (!reading.needs.empty()) notes.push_back(fmt::format("it needs: {}", fmt::join(reading.needs, ", ")));
        if (reading.unread > 0)
            notes.push_back(std::to_string(reading.unread) + " stated value(s) could not be placed");
        // A doubt quotes what the user typed, invisible characters by their code
        // points; one raised twice by two rules is said once.
        for (const std::string& doubt : reading.doubts)
            if (std::string note = visible_text(doubt); std::ranges::find(notes, note) == notes.end())
                notes.push_back(std::move(note));
        json::Array needs;
        for (const std::string& need : reading.needs) needs.push_back(json::Value::string(need));
        result.insert("outcome", json::Value::string("NEEDS_INPUT"));
        result.insert("needs", json::Value::array(std::move(needs)));
        result.insert("message",
                      json::Value::string(fmt::format(
                          "This looks like {}, but the question could not be read completely ({}). "
                          "Check the inputs and solve it from the form.",
                          name, fmt::join(notes, "; "))));
        return json::Value::object(std::move(result));
    }

    engine::ComputeResult computed =
        engine::compute_capability(pack, reading.key, reading.inputs, request_target);
    const bool converted = computed.outcome == "SOLVED" && !reading.answer_unit.empty() && reading.target;
    if (converted) convert_asked_time(computed, *reading.target, reading.answer_scale);
    result.insert("outcome", json::Value::string(computed.outcome));
    // A value the reader computed is shown with the answer it went into.
    std::string message =
        computed.outcome != "SOLVED" ? computed.message
        : reading.derived.empty()    ? name + "."
                                     : fmt::format("{} ({}).", name, fmt::join(reading.derived, "; "));
    // Rates read per one time unit give times in that unit: the answer says
    // which, and which unit the asked time is converted into.
    if (!reading.time_unit.empty() && computed.outcome == "SOLVED")
        message += converted ? fmt::format(" Rates are per {};", reading.time_unit)
                             : fmt::format(" Rates are per {0}, times in {0}s.", reading.time_unit);
    if (converted)
        message += reading.answer_scale_basis.empty()
                       ? fmt::format(" {} is given in {}s.", *reading.target, reading.answer_unit)
                       : fmt::format(" {} is given in {}s ({}).", *reading.target, reading.answer_unit,
                                     reading.answer_scale_basis);
    if (const std::string& unit = converted ? reading.answer_unit : reading.time_unit; !unit.empty())
        result.insert("time_unit", json::Value::string(unit));
    result.insert("message", json::Value::string(message));
    result.insert("answer", engine::compute_result_json(computed));
    return json::Value::object(std::move(result));
}

void remove_answer_entry(json::Value& result) {
    json::Object* object = result.as_object();
    if (!object || !object->find("answer")) return;
    json::Object kept;
    for (const json::Member& member : *object)
        if (member.key != "answer") kept.append(member.key, member.value);
    *object = std::move(kept);
}

}  // namespace ko::ask
