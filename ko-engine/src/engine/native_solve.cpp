#include "engine/native_solve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>

#include "coerce/coerce_input.h"
#include "coerce/value_text.h"
#include "engine/formula_checks.h"
#include "engine/number_reading.h"
#include "units/unit_reader.h"

namespace ko::engine {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

constexpr std::string_view NOT_PASSED_CHECKS =
    "I computed a value but it did not pass the checks, so I am not showing it.";

ComputeResult invalid(std::string message) {
    return new_compute_result(OUTCOME_INVALID_INPUT, std::move(message));
}

const pack::InputSpec* find_input(const pack::ProcedureSpec& spec, std::string_view symbol) {
    for (const pack::InputSpec& input : spec.inputs)
        if (input.symbol == symbol) return &input;
    return nullptr;
}

// The slot of a declared input: the index of the first declaration of its symbol.
std::size_t input_slot(const pack::ProcedureSpec& spec, const pack::InputSpec& input) {
    return static_cast<std::size_t>(find_input(spec, input.symbol) - spec.inputs.data());
}

const pack::QuantityKind* find_kind(const pack::EnginePack& pack, std::string_view name) {
    auto it = pack.kinds.find(std::string(name));
    return it == pack.kinds.end() ? nullptr : &it->second;
}

// A kind name as words: "temperature_difference" is "temperature difference".
std::string kind_words(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

ComputeResult unknown_input_result(const pack::ProcedureSpec& spec, std::string_view name) {
    std::string takes;
    for (const pack::InputSpec& input : spec.inputs) {
        if (!takes.empty()) takes += ", ";
        takes += input.symbol + " (" + input.meaning + ")";
    }
    return invalid("'" + std::string(name) + "' is not an input of " + spec.key +
                   ". It takes: " + takes + ".");
}

ComputeResult needs_input_result(const pack::ProcedureSpec& spec,
                                 const std::vector<const pack::InputSpec*>& missing) {
    std::string symbols;
    std::string meanings;
    for (const pack::InputSpec* input : missing) {
        if (!symbols.empty()) {
            symbols += ", ";
            meanings += "; ";
        }
        symbols += input->symbol;
        meanings += input->meaning;
    }
    return new_compute_result(OUTCOME_NEEDS_INPUT,
                              spec.key + " needs " + symbols + " (" + meanings +
                                  "). Example: " + spec.structured_example + ".");
}

// The SI value of a number input, or the failure result.
std::expected<double, ComputeResult> read_number_input(const pack::EnginePack& pack,
                                                       const pack::InputSpec& declared,
                                                       const coerce::GivenInput& given) {
    const pack::QuantityKind* kind =
        declared.kind == "number" ? nullptr : find_kind(pack, declared.kind);
    if (!kind) {
        std::optional<double> v = read_plain_number(given.value);
        if (!v)
            return std::unexpected(invalid(
                given.name + "=" + coerce::given_value_repr(given.value) + " is not a number."));
        return *v;
    }
    std::optional<NumberWithUnit> quantity = split_number_unit(given.value, kind->unit);
    if (!quantity) return std::unexpected(unreadable_quantity_result(given, *kind));
    units::UnitResult unit = units::parse_unit(quantity->unit);
    if (!unit) return std::unexpected(unreadable_quantity_result(given, *kind));
    if (unit->dim != kind->dim)
        return std::unexpected(invalid(given.name + " is a " + kind_words(kind->name) +
                                       ": its unit must be like " + kind->unit + ", not '" +
                                       quantity->unit + "'."));
    double offset = kind->difference ? 0.0 : unit->offset;
    return quantity->number * unit->scale + offset;
}

// Reads one given input into `reading`; the failure result when it cannot.
std::optional<ComputeResult> read_given_input(const pack::EnginePack& pack,
                                              const pack::ProcedureSpec& spec,
                                              const coerce::GivenInput& given,
                                              NativeReading& reading) {
    const pack::InputSpec* declared = find_input(spec, given.name);
    if (!declared) return unknown_input_result(spec, given.name);
    const auto slot = static_cast<std::size_t>(declared - spec.inputs.data());
    const std::string& type = declared->type;
    if (type.empty() || type == "number") {
        std::expected<double, ComputeResult> v = read_number_input(pack, *declared, given);
        if (!v) return std::move(v.error());
        if (!reading.si_by_slot[slot]) reading.arrival_order.push_back(slot);
        reading.si_by_slot[slot] = *v;
        reading.named.set(given.name, coerce::InputValue::number(*v));
        return std::nullopt;
    }
    if (type != "choice" && !spec.native)
        return invalid(given.name + ": a " + type + " input is not supported by this build.");
    auto value = coerce::coerce_input(*declared, given.value);
    if (!value) {
        if (value.error().message) return invalid(*value.error().message + ".");
        return invalid(given.name + ": expected a " + type + ", got " +
                       coerce::given_value_repr(given.value) + ".");
    }
    if (const std::string* text = value->as_text())
        reading.text_inputs.insert_or_assign(given.name, *text);
    reading.named.set(given.name, std::move(*value));
    return std::nullopt;
}

// The first declared input of kind "integer" whose SI value is not whole.
std::optional<ComputeResult> not_whole_result(const pack::ProcedureSpec& spec,
                                              const NativeReading& reading,
                                              const std::vector<SiEntry>& si) {
    for (const pack::InputSpec& input : spec.inputs) {
        if (input.kind != "integer") continue;
        const std::optional<double>& si_value = reading.si_by_slot[input_slot(spec, input)];
        if (!si_value) continue;
        double v = *si_value;
        if (v == std::trunc(v)) continue;  // false for NaN
        return invalid_input_result(spec, si, input.symbol + " must be a whole number");
    }
    return std::nullopt;
}

// The finite double a JSON number holds; nothing for anything else.
std::optional<double> finite_number(const json::Value& value) {
    const json::Number* number = value.as_number();
    if (!number) return std::nullopt;
    double x = number->to_double();
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

ComputeResult finish_with_si(const pack::ProcedureSpec& spec, std::vector<ResultValue> values,
                             const NativeReading& reading, std::vector<SiEntry> si, double residual,
                             const pack::EnginePack& pack);

ComputeResult solve_read_inputs(const pack::EnginePack& pack, const pack::ProcedureSpec& spec,
                                NativeReading& reading) {
    std::vector<const pack::InputSpec*> missing;
    for (const pack::InputSpec& input : spec.inputs)
        if (input.required && !reading.named.find(input.symbol)) missing.push_back(&input);
    if (!missing.empty()) return needs_input_result(spec, missing);

    std::vector<SiEntry> si = reading.si_list(spec);
    if (auto refused = not_whole_result(spec, reading, si)) return std::move(*refused);
    // The values by name are built only for the checks that read them.
    if (!spec.conditions.empty()) {
        if (auto refused = failed_condition(spec, reading.si_values(spec), si))
            return std::move(*refused);
    }

    if (!spec.native) {
        auto computed = formula_outputs(spec, pack, reading.si_values(spec), si);
        if (!computed) return std::move(computed.error());
        return finish_with_si(spec, std::move(computed->values), reading, std::move(si),
                              computed->residual, pack);
    }
    if (!pack.native) return internal_error_result();
    ProcedureOutcome outcome = pack.native(spec.key, reading.named);
    if (ValueError* refused = std::get_if<ValueError>(&outcome.result))
        return invalid_input_result(spec, si, std::move(refused->message));
    Computed* computed = std::get_if<Computed>(&outcome.result);
    if (!computed) return internal_error_result();
    return finish_with_si(spec, collect_output_values(std::move(computed->outputs), spec, pack),
                          reading, std::move(si), computed->residual, pack);
}

// The road of solve_native once the capability is found.
ComputeResult solve_spec(const pack::EnginePack& pack, const pack::ProcedureSpec& spec,
                         std::span<const coerce::GivenInput> inputs) {
    NativeReading reading(spec.inputs.size());
    reading.arrival_order.reserve(inputs.size());
    for (const coerce::GivenInput& given : inputs)
        if (auto refused = read_given_input(pack, spec, given, reading)) return std::move(*refused);
    return solve_read_inputs(pack, spec, reading);
}

}  // namespace

std::vector<SiEntry> NativeReading::si_list(const pack::ProcedureSpec& spec) const {
    std::vector<SiEntry> si;
    si.reserve(arrival_order.size());
    for (std::size_t slot : arrival_order)
        si.push_back(SiEntry{spec.inputs[slot].symbol, *si_by_slot[slot]});
    return si;
}

expr::SymbolValues NativeReading::si_values(const pack::ProcedureSpec& spec) const {
    expr::SymbolValues values;
    for (std::size_t slot : arrival_order)
        values.emplace(spec.inputs[slot].symbol, *si_by_slot[slot]);
    return values;
}

const pack::ProcedureSpec* find_capability(const std::vector<pack::ProcedureSpec>& procedures,
                                           std::string_view key) {
    for (const pack::ProcedureSpec& spec : procedures)
        if (spec.key == key) return &spec;
    return nullptr;
}

ComputeResult unreadable_quantity_result(const coerce::GivenInput& input,
                                         const pack::QuantityKind& kind) {
    return invalid("cannot read " + input.name + "=" + coerce::given_value_repr(input.value) +
                   ": give a number and a unit of " + kind_words(kind.name) + " (e.g. '3 " +
                   kind.unit + "').");
}

std::vector<ResultValue> collect_output_values(std::vector<ProcedureOutput> outputs,
                                               const pack::ProcedureSpec& spec,
                                               const pack::EnginePack& pack) {
    std::vector<ResultValue> values;
    values.reserve(outputs.size());
    for (ProcedureOutput& output : outputs) {
        std::string_view kind;
        for (const pack::OutputSpec& declared : spec.outputs) {
            if (declared.symbol != output.name) continue;
            kind = declared.kind;
            break;
        }
        values.push_back(ResultValue{std::move(output.name), std::move(output.value),
                                     kind_unit_text(pack, kind)});
    }
    return values;
}

ComputeResult finish_native_result(const pack::ProcedureSpec& spec, std::vector<ResultValue> values,
                                   const NativeReading& reading, double residual,
                                   const pack::EnginePack& pack) {
    return finish_with_si(spec, std::move(values), reading, reading.si_list(spec), residual, pack);
}

namespace {

ComputeResult finish_with_si(const pack::ProcedureSpec& spec, std::vector<ResultValue> values,
                             const NativeReading& reading, std::vector<SiEntry> si, double residual,
                             const pack::EnginePack& pack) {
    std::string primary_kind;
    for (const pack::OutputSpec& output : spec.outputs) {
        if (output.symbol != spec.primary) continue;
        primary_kind = output.kind;
        break;
    }
    std::optional<double> primary_value;
    for (const ResultValue& value : values) {
        if (value.name != spec.primary) continue;
        primary_value = finite_number(value.value);
        break;
    }

    bool solved = residual <= RESIDUAL_TOLERANCE;  // false for NaN
    ComputeResult result =
        solved ? new_compute_result(OUTCOME_SOLVED, "")
               : new_compute_result(OUTCOME_INTERNAL_ERROR, std::string(NOT_PASSED_CHECKS));
    if (solved) result.value = primary_value;
    result.unit = kind_unit_text(pack, primary_kind);
    result.solved_for = spec.primary;
    result.target = spec.primary;
    result.si = std::move(si);
    if (solved) result.values = std::move(values);
    // The meaning of the first declared output, not of the primary one.
    if (!spec.outputs.empty()) result.phrase = spec.outputs.front().meaning;
    result.assumptions = spec.assumptions;
    result.name = spec.name;
    result.equation = spec.method;
    result.inputs_read.reserve(reading.arrival_order.size() + reading.text_inputs.size());
    for (std::size_t slot : reading.arrival_order) {
        const pack::InputSpec& declared = spec.inputs[slot];
        result.inputs_read.push_back(InputReadEntry{
            declared.symbol, kind_unit_text(pack, declared.kind), *reading.si_by_slot[slot], ""});
    }
    for (const auto& [name, text] : reading.text_inputs)
        result.inputs_read.push_back(InputReadEntry{name, "", NaN, text});
    return result;
}

}  // namespace

ComputeResult solve_native(const pack::EnginePack& pack, std::string_view key,
                           std::span<const coerce::GivenInput> inputs) {
    const pack::ProcedureSpec* spec = find_capability(pack.procedures, key);
    if (!spec) return invalid("unknown capability '" + std::string(key) + "'");
    return solve_spec(pack, *spec, inputs);
}

ComputeResult compute_capability(const pack::EnginePack& pack, std::string_view key,
                                 std::span<const coerce::GivenInput> inputs,
                                 const std::optional<std::string>& target) {
    // A procedure capability always solves for its primary output.
    static_cast<void>(target);
    if (const pack::ProcedureSpec* spec = find_capability(pack.procedures, key))
        return solve_spec(pack, *spec, inputs);
    // Formula relations are answered by the relation solver, which this engine
    // does not have yet: a relation's key is known, so it is the engine's
    // shortcoming, not an unknown capability.
    for (const pack::Relation& relation : pack.relations)
        if (relation.key == key) return internal_error_result();
    return invalid("unknown capability '" + std::string(key) + "'");
}

}  // namespace ko::engine
