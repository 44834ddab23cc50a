/*
 * Works out, for a procedure and the table of kinds, the per-input and per-output facts that would
 * otherwise need repeated symbol and kind lookups. plan_procedure makes two passes over the
 * inputs, as the second relies on the slots set by the first; loaded_plan hands out a stored plan
 * only when its sizes fit the procedure.
 */
#include "pack/procedure_plan.h"

namespace ko::pack {

// The view points into `kinds`, so it lasts only as long as that entry; the plan copies it into
// its own string.
std::string_view kind_unit(const TextMap<QuantityKind>& kinds, std::string_view kind) {
    if (kind.empty() || kind == "number") return {};
    auto it = kinds.find(kind);
    return it == kinds.end() ? std::string_view() : it->second.unit;
}

bool is_number_type(std::string_view type) {
    return type.empty() || type == "number";
}

ProcedurePlan plan_procedure(const ProcedureSpec& spec, const TextMap<QuantityKind>& kinds) {
    ProcedurePlan plan;
    plan.inputs.reserve(spec.inputs.size());
    for (std::size_t i = 0; i < spec.inputs.size(); ++i) {
        const InputSpec& input = spec.inputs[i];
        InputPlan& planned = plan.inputs.emplace_back();
        // Stops at the latest at i, where the symbol equals itself; symbols a, b, a give slots 0,
        // 1, 0.
        while (spec.inputs[planned.slot].symbol != input.symbol)
            ++planned.slot;
        planned.number = is_number_type(input.type);
        planned.quantity = input.kind != "number" && kinds.contains(input.kind);
        if (input.kind == "integer") plan.whole.push_back(i);
        planned.unit = kind_unit(kinds, input.kind);
        if (!planned.unit.empty()) plan.unitless_inputs = false;
    }
    // A required declaration marks the first one of its symbol, counted once: an optional a
    // followed by two required ones gives needed_count 1.
    for (std::size_t i = 0; i < spec.inputs.size(); ++i) {
        InputPlan& first = plan.inputs[plan.inputs[i].slot];
        if (!spec.inputs[i].required || first.needed) continue;
        first.needed = true;
        ++plan.needed_count;
    }
    plan.outputs.reserve(spec.outputs.size());
    for (std::size_t i = 0; i < spec.outputs.size(); ++i) {
        const OutputSpec& output = spec.outputs[i];
        OutputPlan& planned = plan.outputs.emplace_back();
        for (std::size_t earlier = 0; earlier < i && planned.first; ++earlier)
            planned.first = spec.outputs[earlier].symbol != output.symbol;
        planned.unit = kind_unit(kinds, output.kind);
        if (!planned.unit.empty()) plan.unitless_outputs = false;
    }
    return plan;
}

const ProcedurePlan* loaded_plan(const ProcedureSpec& spec) {
    const ProcedurePlan* plan = spec.plan.get();
    if (!plan || plan->inputs.size() != spec.inputs.size() ||
        plan->outputs.size() != spec.outputs.size())
        return nullptr;
    return plan;
}

}  // namespace ko::pack
