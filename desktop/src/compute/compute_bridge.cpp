#include "compute/compute_bridge.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "explain/answer_value_text.h"
#include "explain/explanation.h"
#include "figures/figure_requests.h"
#include "json/reader.h"
#include "json/writer.h"

namespace korvel::desktop {
namespace {

using ko::json::Object;
using ko::json::Value;

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// A kept input: its name, the text sent and the unit appended to it.
struct SentInput {
    const FormInput* input;
    std::string value;  // trimmed
    std::string unit;   // empty when the input's quantity has no unit
};

std::vector<SentInput> sent_inputs(const ComputeForm& form) {
    std::vector<SentInput> sent;
    for (const FormInput& input : form.inputs) {
        if (form.target && input.name == *form.target) continue;
        const std::string_view value = trimmed(input.value);
        if (value.empty()) continue;
        std::string unit;
        if (!input.default_unit.empty() && input.default_unit != "1")
            unit = std::string(trimmed(input.unit));
        sent.push_back({&input, std::string(value), std::move(unit)});
    }
    return sent;
}

// The value as an explanation reads it: a boolean, an integer or a decimal
// when the text is one, else the text itself.
Value typed_value(const SentInput& sent) {
    const std::string_view text = sent.value;
    if (sent.input->input_type == "boolean") {
        if (equals_ignoring_case(text, "true")) return Value::boolean(true);
        if (equals_ignoring_case(text, "false")) return Value::boolean(false);
    }
    const bool signed_text = text.front() == '-' || text.front() == '+';
    const std::string_view unsigned_text = signed_text ? text.substr(1) : text;
    if (!unsigned_text.empty() && std::ranges::all_of(unsigned_text, is_digit)) {
        std::string_view digits = unsigned_text.substr(
            std::min(unsigned_text.find_first_not_of('0'), unsigned_text.size()));
        if (digits.empty()) digits = "0";
        return Value::own_number((text.front() == '-' ? "-" : "") + std::string(digits));
    }
    const bool decimal_characters = std::ranges::all_of(unsigned_text, [](char c) {
        return is_digit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    });
    if (!unsigned_text.empty() && decimal_characters &&
        (is_digit(unsigned_text.front()) || unsigned_text.front() == '.')) {
        const std::string_view readable = text.front() == '+' ? unsigned_text : text;
        double number = 0.0;
        const auto [end, error] =
            std::from_chars(readable.data(), readable.data() + readable.size(), number);
        if (error == std::errc() && end == readable.data() + readable.size() && std::isfinite(number))
            return Value::from_double(number);
    }
    return Value::string(std::string(text));
}

std::string request_text(const ComputeForm& form, const std::vector<SentInput>& sent) {
    Object inputs;
    for (const SentInput& input : sent)
        inputs.insert(input.input->name,
                      Value::string(input.unit.empty() ? input.value : input.value + " " + input.unit));
    Object request;
    request.insert("key", Value::string(form.key));
    request.insert("inputs", Value::object(std::move(inputs)));
    request.insert("target", form.target ? Value::string(*form.target) : Value());
    return ko::json::write_compact(Value::object(std::move(request)));
}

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

std::vector<RowSource> row_sources(const Value& result, const ComputeForm& form) {
    std::vector<RowSource> sources;
    const Value* values = member(result, "values");
    if (values && values->as_array() && !values->as_array()->empty()) {
        for (const Value& entry : *values->as_array()) {
            const ko::json::Array* triple = entry.as_array();
            auto at = [triple](std::size_t i) -> const Value* {
                return triple && i < triple->size() ? &(*triple)[i] : nullptr;
            };
            sources.push_back({text_of(at(0)), at(1) ? *at(1) : Value(), text_of(at(2))});
        }
        return sources;
    }
    const Value* value = member(result, "value");
    if (!value || value->is_null()) return sources;
    const Value* target = member(result, "target");
    std::string name = target && target->as_string() ? *target->as_string()
                       : form.target                 ? *form.target
                                                     : "value";
    sources.push_back({std::move(name), *value, text_of(member(result, "unit"))});
    return sources;
}

std::string meaning_of(std::string_view name, const ComputeForm& form, const CapData* cap) {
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
    if (value.is_null()) {
        row.value_text = "none";
    } else if (value.as_bool()) {
        row.value_text = *value.as_bool() ? "true" : "false";
    } else {
        row.value_text = ko::explain::format_answer_value(value).value_or(
            ko::json::write_compact(value));
    }
    if (value.as_string()) row.exact_text = *value.as_string();
    else if (value.as_number()) row.exact_text = value.as_number()->text();
    else row.exact_text = ko::json::write_compact(value);
    row.unit = source.unit == "1" ? std::string() : source.unit;
    return row;
}

std::optional<std::string> explanation_of(const PackData* display, const ComputeForm& form,
                                          const std::vector<SentInput>& sent,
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
    for (const SentInput& input : sent)
        inputs.insert(input.input->name, described(typed_value(input), input.unit));
    Object outputs;
    for (const RowSource& source : sources) outputs.insert(source.name, described(source.value, source.unit));
    Object context;
    context.insert("inputs", Value::object(std::move(inputs)));
    context.insert("outputs", Value::object(std::move(outputs)));
    const Value answer = Value::object(std::move(context));
    for (const std::optional<std::string>* text : {&entry->second.standard, &entry->second.short_text}) {
        if (!*text || (*text)->empty()) continue;
        if (auto filled = ko::explain::fill_explanation(**text, answer)) return filled;
    }
    return std::nullopt;
}

}  // namespace

ComputeRun run_compute(const CarriedModel& model, const ComputeForm& form) {
    const ko::pack::EnginePack& pack = model.engine_pack();
    const std::vector<SentInput> sent = sent_inputs(form);
    ComputeRun run;
    run.request_text = request_text(form, sent);

    const auto start = std::chrono::steady_clock::now();
    const std::string result_text = ko::figures::answer_request(pack, run.request_text);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    ResultView& view = run.view;
    view.elapsed_ms = std::max(elapsed.count(), 0.0);

    const Value result = ko::json::parse(result_text).value_or(Value());
    const Value* outcome = member(result, "outcome");
    view.outcome = outcome && outcome->as_string() ? *outcome->as_string() : "INTERNAL_ERROR";
    view.solved = view.outcome == "SOLVED";
    view.message = text_of(member(result, "message"));
    const PackData* display = pack_data(model.model_id);
    if (!view.solved) return run;

    const CapData* cap = nullptr;
    if (display) {
        const auto found = display->caps.find(form.key);
        if (found != display->caps.end()) cap = &found->second;
    }
    const std::vector<RowSource> sources = row_sources(result, form);
    for (const RowSource& source : sources) view.rows.push_back(row_of(source, form, cap));

    const std::string name = text_of(member(result, "name"));
    const std::string equation = text_of(member(result, "equation"));
    view.method_line = equation.empty() || equation == name ? name : name + ": " + equation;
    if (const Value* assumptions = member(result, "assumptions"); assumptions && assumptions->as_array())
        for (const Value& assumption : *assumptions->as_array())
            if (assumption.as_string()) view.assumptions.push_back(*assumption.as_string());
    view.explanation = explanation_of(display, form, sent, sources);
    return run;
}

std::vector<FigureImage> run_figures(const ko::pack::EnginePack& (*engine_pack)(),
                                     std::string_view request, bool dark, float scale) {
    const ko::pack::EnginePack& pack = engine_pack();
    const auto figures = ko::json::parse(ko::figures::figures_for_request(pack, request));
    std::vector<FigureImage> images;
    if (!figures || !figures->as_array()) return images;
    for (const Value& figure : *figures->as_array()) {
        FigureImage image;
        image.slug = text_of(member(figure, "slug"));
        image.title = text_of(member(figure, "title"));
        image.caption = text_of(member(figure, "caption"));
        image.svg = text_of(member(figure, "svg"));
        if (auto pixels = korvel::desktop::rasterize_figure(image.svg, dark, scale))
            image.pixels = std::make_shared<const korvel::desktop::FigurePixels>(std::move(*pixels));
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace korvel::desktop
