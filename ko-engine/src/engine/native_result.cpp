#include "engine/native_result.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/formula_checks.h"

namespace ko::engine {

namespace {

constexpr std::string_view NOT_PASSED_CHECKS =
    "I computed a value but it did not pass the checks, so I am not showing it.";

// The first declaration of an output, or nullptr.
const pack::OutputSpec* find_output(const pack::ProcedureSpec& spec, std::string_view symbol) {
    for (const pack::OutputSpec& output : spec.outputs)
        if (output.symbol == symbol) return &output;
    return nullptr;
}

// The unit of an output's first declaration; empty for an undeclared output.
std::string_view output_unit(const pack::EnginePack& pack, const pack::ProcedureSpec& spec,
                             std::string_view symbol) {
    const pack::OutputSpec* declared = find_output(spec, symbol);
    return declared ? kind_unit_text(pack, declared->kind) : std::string_view();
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
                                               const pack::EnginePack& pack) {
    for (ProcedureOutput& output : outputs)
        output.unit = output_unit(pack, spec, output.name);
    return outputs;
}

ComputeResult finish_native_result(const pack::ProcedureSpec& spec, std::vector<ResultValue> values,
                                   const NativeReading& reading, std::vector<SiEntry> si,
                                   double residual, const pack::EnginePack& pack) {
    bool solved = residual <= RESIDUAL_TOLERANCE;  // false for NaN
    ComputeResult result =
        solved ? new_compute_result(OUTCOME_SOLVED, "")
               : new_compute_result(OUTCOME_INTERNAL_ERROR, std::string(NOT_PASSED_CHECKS));
    // The primary output's unit is the one its value carries, when it has one.
    const ResultValue* primary = find_value(values, spec.primary);
    if (solved && primary) result.value = finite_number(primary->value);
    result.unit = primary ? primary->unit : std::string(output_unit(pack, spec, spec.primary));
    result.solved_for = spec.primary;
    result.si = std::move(si);
    if (solved) result.values = std::move(values);
    result.target = spec.primary;
    // The meaning of the first declared output, not of the primary one.
    if (!spec.outputs.empty()) result.phrase = spec.outputs.front().meaning;
    result.assumptions = spec.assumptions;
    result.name = spec.name;
    result.equation = spec.method;
    result.inputs_read = reading.inputs_read(spec, pack);
    return result;
}

}  // namespace ko::engine
