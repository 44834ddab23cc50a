// A hand-built capability for the figure tests: declared inputs of any type,
// and a procedure slot that answers through a function the test sets, so the
// figure kinds re-run it through the real compute entry.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/procedure_outcome.h"
#include "figure_test_support.h"
#include "figures/build_figures.h"
#include "pack/engine_pack.h"

namespace ko::figures::testing {

// The outputs as (name, JSON text) pairs, in order.
using Outputs = std::vector<std::pair<std::string, std::string>>;

inline engine::ProcedureOutcome computed(const Outputs& outputs) {
    engine::Computed result;
    for (const auto& [name, json_text] : outputs) result.outputs.push_back({name, parse_json(json_text)});
    return {result};
}

// What the slot answers: the test's function of the read inputs, counting calls.
struct ScriptedSlot {
    static inline std::function<engine::ProcedureOutcome(const engine::NamedInputs&)> answer;
    static inline int calls = 0;

    static engine::ProcedureOutcome call(std::string_view, const engine::NamedInputs& inputs) {
        ++calls;
        if (!answer) return {engine::NotComputed{}};
        return answer(inputs);
    }

    static void reset(std::function<engine::ProcedureOutcome(const engine::NamedInputs&)> function) {
        answer = std::move(function);
        calls = 0;
    }
};

// The text (or choice) an input was read as; empty when it is absent or no text.
inline std::string text_of(const engine::NamedInputs& inputs, std::string_view name) {
    const coerce::InputValue* value = inputs.find(name);
    const std::string* text = value ? value->as_text() : nullptr;
    return text ? *text : std::string();
}

// The number an input was read as; `fallback` when it is absent or no number.
inline double number_of(const engine::NamedInputs& inputs, std::string_view name, double fallback = 0.0) {
    const coerce::InputValue* value = inputs.find(name);
    const double* number = value ? value->as_number() : nullptr;
    return number ? *number : fallback;
}

// The titles of the figures, in order.
inline std::vector<std::string> titles_of(const std::vector<Figure>& figures) {
    std::vector<std::string> titles;
    for (const Figure& figure : figures) titles.push_back(figure.title);
    return titles;
}

inline pack::InputSpec input_spec(std::string symbol, std::string type, std::string meaning = "",
                                  std::vector<std::string> choices = {}, std::string kind = "number") {
    pack::InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.type = std::move(type);
    spec.meaning = std::move(meaning);
    spec.choices = std::move(choices);
    spec.kind = std::move(kind);
    spec.required = false;  // a test gives only the inputs it is about
    return spec;
}

inline pack::OutputSpec output_spec(std::string symbol, std::string meaning = "") {
    return pack::OutputSpec{std::move(symbol), "number", std::move(meaning), std::nullopt};
}

// The capability "ie_shape" answered by ScriptedSlot.
inline pack::EnginePack scripted_pack(std::vector<pack::InputSpec> inputs,
                                      std::vector<pack::OutputSpec> outputs, std::string primary = "") {
    pack::EnginePack model;
    pack::ProcedureSpec spec;
    spec.key = "ie_shape";
    spec.name = "Shape test";
    spec.primary = std::move(primary);
    spec.inputs = std::move(inputs);
    spec.outputs = std::move(outputs);
    spec.native = true;
    model.procedures.push_back(std::move(spec));
    model.native = &ScriptedSlot::call;
    return model;
}

inline coerce::GivenInput given(std::string name, std::string text) {
    return {std::move(name), coerce::GivenValue::text(std::move(text))};
}

// The runner keeps a reference to its target: one that outlives every runner.
inline const std::optional<std::string> NO_TARGET;

// The context of the slot's answer to these inputs, as the planner reads it.
inline FigureContext scripted_context(const pack::EnginePack& model,
                                      const std::vector<coerce::GivenInput>& inputs) {
    FigureRunner runner(model, "ie_shape", NO_TARGET, std::nullopt, std::nullopt, frozen_clock_hooks());
    const auto answer = runner.rerun_with(inputs);
    EXPECT_TRUE(answer.has_value());
    if (!answer) return {};
    return figure_context(model, "ie_shape", *answer, inputs, NO_TARGET);
}

}  // namespace ko::figures::testing
