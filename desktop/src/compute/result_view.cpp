/*
 * Parses the engine's JSON answer and turns it into display rows, a method line, assumptions and
 * an explanation. read_result_view reads the outcome first and stops there unless it is SOLVED.
 * Then row_sources collects the outputs once, and both the rows and the explanation are made from
 * that list. The small readers turn a missing key or a wrong type into null or an empty string, so
 * a partial answer gives a partial view instead of an error.
 */
#include "compute/result_view.h"

#include "compute/compute_request.h"
#include "explain/answer_value_text.h"
#include "explain/explanation.h"
#include "json/reader.h"
#include "json/writer.h"

namespace korvel::desktop {
namespace {

using ko::json::Object;
using ko::json::Value;

// Gives null for a non-object as well as for a missing key, so callers can look up a key without
// checking the type first. The pointer refers into `value`, which must outlive it.
const Value* member(const Value& value, std::string_view key) {
    const Object* object = value.as_object();
    return object ? object->find(key) : nullptr;
}

std::string text_of(const Value* value) {
    return value && value->as_string() ? *value->as_string() : std::string();
}

// An output of the answer before it becomes a row.
struct RowSource {
    std::string name;
    Value value;
    std::string unit;
};

// The "values" triples; else the single "value" under the asked name.
std::vector<RowSource> row_sources(const Value& result, const ComputeForm& form) {
    std::vector<RowSource> sources;
    const Value* values = member(result, "values");
    if (values && values->as_array() && !values->as_array()->empty()) {
        for (const Value& entry : *values->as_array()) {
            const ko::json::Array* triple = entry.as_array();
            // An entry that is not an array, or is too short, gives null for the places it lacks:
            // ["x", 5] becomes name x, value 5 and an empty unit.
            auto at = [triple](std::size_t i) -> const Value* {
                return triple && i < triple->size() ? &(*triple)[i] : nullptr;
            };
            sources.push_back({text_of(at(0)), at(1) ? *at(1) : Value(), text_of(at(2))});
        }
        return sources;
    }
    const Value* value = member(result, "value");
    // A null single value gives no row at all, whereas a null inside a triple is kept and shown as
    // "none".
    if (!value || value->is_null()) return sources;
    const Value* target = member(result, "target");
    std::string name = target && target->as_string() ? *target->as_string()
                       : form.target                 ? *form.target
                                                     : "value";
    sources.push_back({std::move(name), *value, text_of(member(result, "unit"))});
    return sources;
}

std::string meaning_of(std::string_view name, const ComputeForm& form, const CapData* cap) {
    // The first match wins. A formula's form lists each symbol of the relation as an input, so a
    // solved symbol can find its meaning here before the display outputs are tried.
    for (const FormInput& input : form.inputs)
        if (input.name == name) return input.meaning;
    if (cap)
        for (const Output& output : cap->outputs)
            if (output.symbol == name) return output.meaning;
    return {};
}

ResultRow row_of(const RowSource& source, const ComputeForm& form, const CapData* cap) {
    ResultRow row;
    row.name = source.name;
    row.meaning = meaning_of(source.name, form, cap);
    const Value& value = source.value;
    // as_bool tells whether the value is a boolean at all; its content is read one step later, so
    // a false does not fall through to the formatter.
    if (value.is_null()) {
        row.value_text = "none";
    } else if (value.as_bool()) {
        row.value_text = *value.as_bool() ? "true" : "false";
    } else {
        row.value_text =
            ko::explain::format_answer_value(value).value_or(ko::json::write_compact(value));
    }
    // Strings go in without JSON quotes and numbers by their own text; the rest becomes compact
    // JSON. A null therefore has the exact text "null" beside the shown "none".
    if (value.as_string())
        row.exact_text = *value.as_string();
    else if (value.as_number())
        row.exact_text = value.as_number()->text();
    else
        row.exact_text = ko::json::write_compact(value);
    row.unit = source.unit == "1" ? std::string() : source.unit;
    return row;
}

// The template's "standard" text filled, else its "short" text.
std::optional<std::string> explanation_of(const PackData* display, const ComputeForm& form,
                                          const std::vector<RowSource>& sources) {
    if (!display) return std::nullopt;
    const auto entry = display->explain.find(form.key);
    if (entry == display->explain.end()) return std::nullopt;
    auto described = [](Value value, const std::string& unit) {
        Object pair;
        pair.insert("value", std::move(value));
        pair.insert("unit", Value::string(unit));
        return Value::object(std::move(pair));
    };
    Object inputs;
    for (const SentInput& input : sent_inputs(form))
        inputs.insert(input.input->name, described(typed_value(input), input.unit));
    Object outputs;
    for (const RowSource& source : sources)
        outputs.insert(source.name, described(source.value, source.unit));
    // Templates are filled from an object of two parts, "inputs" and "outputs", each mapping a
    // name to its "value" and "unit".
    Object context;
    context.insert("inputs", Value::object(std::move(inputs)));
    context.insert("outputs", Value::object(std::move(outputs)));
    const Value answer = Value::object(std::move(context));
    // A text that is absent, empty or cannot be filled falls through to the next one; when neither
    // works there is no explanation.
    for (const std::optional<std::string>* text :
         {&entry->second.standard, &entry->second.short_text}) {
        if (!*text || (*text)->empty()) continue;
        if (auto filled = ko::explain::fill_explanation(**text, answer)) return filled;
    }
    return std::nullopt;
}

}  // namespace

ResultView read_result_view(std::string_view result_text, const ComputeForm& form,
                            const PackData* display) {
    ResultView view;
    const Value result = ko::json::parse(result_text).value_or(Value());
    const Value* outcome = member(result, "outcome");
    view.outcome = outcome && outcome->as_string() ? *outcome->as_string() : "INTERNAL_ERROR";
    view.solved = view.outcome == "SOLVED";
    view.message = text_of(member(result, "message"));
    if (!view.solved) return view;

    const CapData* cap = nullptr;
    if (display) {
        const auto found = display->caps.find(form.key);
        if (found != display->caps.end()) cap = &found->second;
    }
    const std::vector<RowSource> sources = row_sources(result, form);
    for (const RowSource& source : sources)
        view.rows.push_back(row_of(source, form, cap));

    const std::string name = text_of(member(result, "name"));
    const std::string equation = text_of(member(result, "equation"));
    // An equation that equals the name is not repeated. The name "Area" with the equation "A = w
    // h" gives "Area: A = w h".
    view.method_line = equation.empty() || equation == name ? name : name + ": " + equation;
    if (const Value* assumptions = member(result, "assumptions");
        assumptions && assumptions->as_array())
        for (const Value& assumption : *assumptions->as_array())
            if (assumption.as_string()) view.assumptions.push_back(*assumption.as_string());
    view.explanation = explanation_of(display, form, sources);
    return view;
}

}  // namespace korvel::desktop
