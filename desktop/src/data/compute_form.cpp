/*
 * Builds the input form for one capability key from the engine pack, filled in with the display
 * data's worked example. build_form fetches both for the first carried model, and build_form_from
 * picks formula_form or procedure_form. Both make their rows through example_row, so values and
 * units are prefilled by the same rule. A key without display data still gets a form, with blank
 * values and default units.
 */
#include "data/compute_form.h"

#include <algorithm>

#include "data/carried_models.h"

namespace korvel::desktop {

namespace {

// Written into each form, so it has to equal the id of CARRIED_MODELS[0], the model build_form
// reads.
constexpr const char* FORM_MODEL_ID = "industrial_engineering";

// A row with the worked example's value and unit, or blank with the default unit.
FormInput example_row(const CapData* cap, std::string name, std::string default_unit) {
    FormInput row;
    row.example_unit = default_unit;
    if (cap != nullptr) {
        if (auto found = cap->example.find(name); found != cap->example.end()) {
            row.example_value = found->second.first;
            // An example without a unit keeps the default one.
            if (!found->second.second.empty()) row.example_unit = found->second.second;
        }
    }
    // Moved only now, since the look-up above still needs the name.
    row.name = std::move(name);
    row.default_unit = std::move(default_unit);
    row.value = row.example_value;
    row.unit = row.example_unit;
    return row;
}

ComputeForm procedure_form(const ko::pack::EnginePack& pack, const ko::pack::ProcedureSpec& procedure,
                           const CapData* cap) {
    ComputeForm form;
    form.key = procedure.key;
    form.model_id = FORM_MODEL_ID;
    for (const ko::pack::InputSpec& input : procedure.inputs) {
        FormInput row = example_row(cap, input.symbol, kind_default_unit(pack, input.kind));
        row.meaning = input.meaning;
        row.input_type = input.type.empty() ? "number" : input.type;
        row.choices = input.choices;
        row.required = input.required;
        form.inputs.push_back(std::move(row));
    }
    return form;
}

ComputeForm formula_form(const ko::pack::EnginePack& pack, const ko::pack::Relation& relation,
                         const CapData* cap) {
    ComputeForm form;
    form.key = relation.key;
    form.model_id = FORM_MODEL_ID;
    form.is_formula = true;
    for (const ko::pack::RelationSymbol& symbol : relation.symbols) {
        FormInput row = example_row(cap, symbol.name, kind_default_unit(pack, symbol.kind));
        row.meaning = symbol.desc;
        // Without a description the kind serves as the meaning, with spaces for underscores:
        // "unit_cost" reads "unit cost".
        if (row.meaning.empty()) {
            row.meaning = symbol.kind;
            std::ranges::replace(row.meaning, '_', ' ');
        }
        row.input_type = "number";
        row.required = !symbol.default_value.has_value();
        form.inputs.push_back(std::move(row));
    }
    auto names_symbol = [&](const std::string& name) {
        return std::ranges::any_of(relation.symbols, [&](const auto& symbol) { return symbol.name == name; });
    };
    // The example's target counts only if the relation has a symbol of that name; otherwise the
    // form solves for the left-hand side.
    form.target = cap != nullptr && cap->target && names_symbol(*cap->target) ? *cap->target : relation.lhs;
    form.example_target = form.target;
    return form;
}

}  // namespace

std::string kind_default_unit(const ko::pack::EnginePack& pack, std::string_view kind) {
    auto found = pack.kinds.find(kind);
    return found == pack.kinds.end() ? std::string() : found->second.unit;
}

std::optional<ComputeForm> build_form_from(const ko::pack::EnginePack& pack, const PackData& display,
                                           std::string_view key) {
    auto cap_found = display.caps.find(key);
    const CapData* cap = cap_found == display.caps.end() ? nullptr : &cap_found->second;
    // Relations are searched first, so a key found in both lists gives the formula's form.
    for (const ko::pack::Relation& relation : pack.relations)
        if (relation.key == key) return formula_form(pack, relation, cap);
    for (const ko::pack::ProcedureSpec& procedure : pack.procedures)
        if (procedure.key == key) return procedure_form(pack, procedure, cap);
    return std::nullopt;
}

std::optional<ComputeForm> build_form(std::string_view key) {
    const CarriedModel& model = CARRIED_MODELS[0];
    const ko::pack::EnginePack& pack = model.engine_pack();
    return build_form_from(pack, *pack_data(model.model_id), key);
}

}  // namespace korvel::desktop
