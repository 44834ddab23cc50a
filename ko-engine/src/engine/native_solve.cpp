/*
 * Takes a request from a capability's key to its final result. The key is looked up among the
 * procedures, and compute_capability goes on to the relations when none has it. A procedure's
 * inputs are read against its plan, checked for missing and non-whole values and against the
 * conditions, and then the outputs come from formulas or from the pack's native function. Each
 * failing step returns its result at once, so the order of the steps decides which failure the
 * caller sees.
 */
#include "engine/native_solve.h"

#include <utility>
#include <variant>

#include "engine/formula_checks.h"
#include "engine/native_reading.h"
#include "engine/native_result.h"
#include "engine/relation_road.h"
#include "pack/procedure_plan.h"

namespace ko::engine {

namespace {

ComputeResult invalid(std::string message) {
    return new_compute_result(OUTCOME_INVALID_INPUT, std::move(message));
}

// The road of a procedure capability once every given input is read.
ComputeResult solve_read_inputs(const pack::EnginePack& pack, const pack::ProcedureSpec& spec,
                                const pack::ProcedurePlan& plan, const NativeReading& reading) {
    // Runs before the other checks, which either pass over an unread input or would evaluate an
    // expression without its value.
    if (auto missing = missing_inputs_result(spec, plan, reading)) return std::move(*missing);

    // Kept whole until the last step, because the failure results of the checks carry these values
    // too; it is moved only into the final result.
    std::vector<SiEntry> si = reading.si_list();
    if (auto refused = not_whole_result(spec, plan, reading, si)) return std::move(*refused);
    // The values by name are built only for the checks that read them.
    if (!spec.conditions.empty()) {
        if (auto refused = failed_condition(spec, reading.si_values(), si))
            return std::move(*refused);
    }

    if (!spec.native) {
        auto computed = formula_outputs(spec, pack, reading.si_values(), si);
        // formula_outputs has already set the units of its values, so they skip
        // collect_output_values, which the native outputs below go through.
        if (!computed) return std::move(computed.error());
        return finish_native_result(spec, plan, std::move(computed->values), reading, std::move(si),
                                    computed->residual);
    }
    if (!pack.native) return internal_error_result();
    ProcedureOutcome outcome = pack.native(spec.key, reading.named());
    // A ValueError means the procedure refused the inputs, so its message becomes an INVALID_INPUT
    // result; an outcome holding neither this nor Computed ends as an internal error.
    if (ValueError* refused = std::get_if<ValueError>(&outcome.result))
        return invalid_input_result(spec, si, std::move(refused->message));
    Computed* computed = std::get_if<Computed>(&outcome.result);
    if (!computed) return internal_error_result();
    return finish_native_result(spec, plan,
                                collect_output_values(std::move(computed->outputs), spec, plan),
                                reading, std::move(si), computed->residual);
}

ComputeResult solve_planned(const pack::EnginePack& pack, const pack::ProcedureSpec& spec,
                            const pack::ProcedurePlan& plan,
                            std::span<const coerce::GivenInput> inputs) {
    NativeReading reading(spec.inputs.size());
    if (auto refused = read_given_inputs(pack, spec, plan, inputs, reading))
        return std::move(*refused);
    return solve_read_inputs(pack, spec, plan, reading);
}

// The road of solve_native once the capability is found.
ComputeResult solve_spec(const pack::EnginePack& pack, const pack::ProcedureSpec& spec,
                         std::span<const coerce::GivenInput> inputs) {
    if (const pack::ProcedurePlan* plan = pack::loaded_plan(spec))
        return solve_planned(pack, spec, *plan, inputs);
    // A procedure built by hand is planned for this request.
    const pack::ProcedurePlan plan = pack::plan_procedure(spec, pack.kinds);
    // The local plan is passed on by reference and lives until the solve has returned.
    return solve_planned(pack, spec, plan, inputs);
}

// The first procedure with this key: through the loader's index when it has the
// key, else by looking at every procedure (a pack built by hand has no index).
const pack::ProcedureSpec* find_procedure(const pack::EnginePack& pack, std::string_view key) {
    // An index entry counts only if its position exists and the procedure there has the key. With
    // two procedures and an entry of 5, the size test fails before procedures[5] is touched and
    // the search below decides.
    auto indexed = pack.procedure_index.find(key);
    if (indexed != pack.procedure_index.end() && indexed->second < pack.procedures.size() &&
        pack.procedures[indexed->second].key == key)
        return &pack.procedures[indexed->second];
    return find_capability(pack.procedures, key);
}

}  // namespace

const pack::ProcedureSpec* find_capability(const std::vector<pack::ProcedureSpec>& procedures,
                                           std::string_view key) {
    // With duplicate keys the first one wins. The pointer leads into the caller's vector, so it
    // holds only while that vector is alive and unchanged.
    for (const pack::ProcedureSpec& spec : procedures)
        if (spec.key == key) return &spec;
    return nullptr;
}

ComputeResult solve_native(const pack::EnginePack& pack, std::string_view key,
                           std::span<const coerce::GivenInput> inputs) {
    const pack::ProcedureSpec* spec = find_procedure(pack, key);
    if (!spec) return invalid("unknown capability '" + std::string(key) + "'");
    return solve_spec(pack, *spec, inputs);
}

ComputeResult compute_capability(const pack::EnginePack& pack, std::string_view key,
                                 std::span<const coerce::GivenInput> inputs,
                                 const std::optional<std::string>& target) {
    // A procedure capability always solves for its primary output.
    if (const pack::ProcedureSpec* spec = find_procedure(pack, key))
        return solve_spec(pack, *spec, inputs);
    // Reached only when no procedure has the key, so a procedure hides a relation of the same key;
    // the target is used on this road alone.
    if (const pack::Relation* relation = find_relation(pack, key))
        return compute_relation(pack, *relation, inputs, target);
    return invalid("unknown capability '" + std::string(key) + "'");
}

}  // namespace ko::engine
