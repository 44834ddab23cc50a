// The input form of a capability filled with its worked example: what a
// computation reads, and what a capability page edits.
//
// Joins the engine's declaration of the capability with the display data's
// worked example. Values are never formatted or converted: the example stores
// each value as the text a user would type, and the form shows that text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/pack_data.h"
#include "pack/engine_pack.h"

namespace korvel::desktop {

struct FormInput {
    std::string name;
    std::string meaning;
    std::string default_unit;  // the unit of the input's quantity kind; empty when none
    std::string input_type;    // "number", "integer", "vector", "matrix" or "choice"
    std::vector<std::string> choices;
    std::string value;  // what the user edits
    std::string unit;
    std::string example_value;  // kept for Reset
    std::string example_unit;
    bool required = true;
};

// Where the values a form holds came from, which its instruction tells: the
// worked example, or a question that gave every required input shown, some
// of them or none.
enum class FormValues { WorkedExample, QuestionGaveAll, QuestionGaveSome, QuestionGaveNone };

struct ComputeForm {
    std::string key;
    std::vector<FormInput> inputs;  // declared order
    std::optional<std::string> target;  // always absent for a procedure
    std::optional<std::string> example_target;  // what Reset copies back into target
    std::string model_id;
    bool is_formula = false;  // a relation of the model rather than a procedure
    FormValues values_from = FormValues::WorkedExample;
};

// The form of a capability of the carried model, built from ENGINE_PACK and its
// display data; absent when the model declares no capability with this key.
[[nodiscard]] std::optional<ComputeForm> build_form(std::string_view key);

// The same from a given pack and display data: relations are searched before
// procedures, each front to back for the first key equal byte for byte.
[[nodiscard]] std::optional<ComputeForm> build_form_from(const ko::pack::EnginePack& pack,
                                                         const PackData& display, std::string_view key);

// The default unit of a quantity kind of the pack; empty when the pack has no such kind.
[[nodiscard]] std::string kind_default_unit(const ko::pack::EnginePack& pack, std::string_view kind);

}  // namespace korvel::desktop
