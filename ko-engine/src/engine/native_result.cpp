#include "engine/native_result.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/formula_checks.h"

namespace ko::engine {

namespace {

constexpr std::string_view NOT_PASSED_CHECKS =
    "I computed a value but it did not pass the checks, so I am not showing it.";

// The unit of the first declaration of an output; empty for an undeclared one.
// A procedure gives its outputs in their declared order, so the declaration at
// the output's own place is tried first.
const std::string& output_unit(const pack::ProcedureSpec& spec, const pack::ProcedurePlan& plan,
                               std::string_view symbol, std::size_t place) {
    if (place < spec.outputs.size() && plan.outputs[place].first &&
        spec.outputs[place].symbol == symbol)
        return plan.outputs[place].unit;
    for (std::size_t i = 0; i < spec.outputs.size(); ++i)
        if (spec.outputs[i].symbol == symbol) return plan.outputs[i].unit;
    static const std::string none;
    return none;
}

const ResultValue* find_value(const std::vector<ResultValue>& values, std::string_view name) {
    for (const ResultValue& value : values)
        if (value.name == name) return &value;
    return nullptr;
}

// The finite double a JSON number holds; nothing for anything else.
std::optional<double> finite_number(const json::Value& value) {
    const json::Number* number = value.as_number();
    if (!number) return std::nullopt;
    double x = number->to_double();
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

}  // namespace

std::vector<ResultValue> collect_output_values(std::vector<ProcedureOutput> outputs,
                                               const pack::ProcedureSpec& spec,
                                               const pack::ProcedurePlan& plan) {
    // Every unit is empty when no declaration has one, and a procedure leaves
    // its outputs' units empty.
    if (plan.unitless_outputs) return outputs;
    for (std::size_t i = 0; i < outputs.size(); ++i)
        outputs[i].unit = output_unit(spec, plan, outputs[i].name, i);
    return outputs;
}

ComputeResult finish_native_result(const pack::ProcedureSpec& spec, const pack::ProcedurePlan& plan,
                                   std::vector<ResultValue> values, const NativeReading& reading,
                                   std::vector<SiEntry> si, double residual) {
    bool solved = residual <= RESIDUAL_TOLERANCE;  // false for NaN
    ComputeResult result;
    result.outcome = solved ? OUTCOME_SOLVED : OUTCOME_INTERNAL_ERROR;
    if (!solved) result.message = NOT_PASSED_CHECKS;
    // The primary output's unit is the one its value carries, when it has one.
    const ResultValue* primary = find_value(values, spec.primary);
    if (solved && primary) result.value = finite_number(primary->value);
    result.unit = primary ? primary->unit : output_unit(spec, plan, spec.primary, 0);
    result.solved_for = spec.primary;
    result.si = std::move(si);
    if (solved) result.values = std::move(values);
    result.target = spec.primary;
    // The meaning of the first declared output, not of the primary one.
    if (!spec.outputs.empty()) result.phrase = spec.outputs.front().meaning;
    result.assumptions = spec.assumptions;
    result.name = spec.name;
    result.equation = spec.method;
    result.inputs_read = reading.inputs_read(spec, plan);
    return result;
}

}  // namespace ko::engine
