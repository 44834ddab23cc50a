// What the planner reads out of an answer and a capability once, and hands
// every figure kind read-only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coerce/given_value.h"
#include "json/value.h"
#include "pack/input_spec.h"

namespace ko::figures {

// One output of the answer as the figures read it.
struct AnswerRow {
    std::string name;
    std::string unit;     // "" or "1" for none
    std::string meaning;  // the declared output's meaning; empty when undeclared
    json::Value value;
};

// One output to plot: a whole output, or entry `index` of a list-valued one.
struct OutputRef {
    std::optional<std::size_t> index;
    std::string output_name;
};

// One declared input as the figure kinds see it.
struct FigureInput {
    std::optional<double> lower_bound;
    std::optional<double> upper_bound;
    std::optional<pack::InputSpec> spec;  // absent for a formula symbol
    std::string name;
    std::string meaning;
    std::string type;  // "number" when the declaration gives none
    std::string unit;  // the kind's default unit; empty for plain numbers
    std::vector<std::string> choices;
};

struct FigureContext {
    std::string primary_output;
    std::vector<AnswerRow> rows;
    std::vector<OutputRef> plotted_outputs;  // at most 4
    std::string answer_label;                // at most 64 characters
    std::vector<FigureInput> declared_inputs;
    std::optional<std::string> text_output;  // the output that shades charts by a verdict
    std::vector<coerce::GivenInput> given_inputs;
};

// The first declared input of that name; nullptr when none is declared.
[[nodiscard]] inline const FigureInput* declared_input(const FigureContext& context,
                                                       std::string_view name) {
    for (const FigureInput& input : context.declared_inputs)
        if (input.name == name) return &input;
    return nullptr;
}

}  // namespace ko::figures
