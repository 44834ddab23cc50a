/*
 * Turns the inputs given to a capability into a NativeReading and answers questions about it. Each
 * given input is matched to its declaration, then read as a plain number, as a number with a unit
 * converted to SI, or by coercion; the first failure ends the reading with a result for the
 * caller. The checks for missing and non-whole inputs work from the filled reading, so they belong
 * after read_given_inputs. A position in spec.inputs is used as the same position in plan.inputs,
 * so the plan must have been made from that spec.
 */
#include "engine/native_reading.h"

#include <algorithm>
#include <cmath>
#include <expected>
#include <limits>
#include <string>
#include <utility>

#include "coerce/coerce_input.h"
#include "coerce/value_text.h"
#include "engine/number_reading.h"
#include "units/unit_reader.h"

namespace ko::engine {

namespace {

ComputeResult invalid(std::string message) {
    return new_compute_result(OUTCOME_INVALID_INPUT, std::move(message));
}

const pack::InputSpec* find_input(const pack::ProcedureSpec& spec, std::string_view symbol) {
    for (const pack::InputSpec& input : spec.inputs)
        if (input.symbol == symbol) return &input;
    return nullptr;
}

const pack::QuantityKind* find_kind(const pack::EnginePack& pack, std::string_view name) {
    auto it = pack.kinds.find(name);
    return it == pack.kinds.end() ? nullptr : &it->second;
}

// The unit text of a read input's kind; its declaration is looked for only
// when some input has a unit.
const std::string& input_unit(const pack::ProcedureSpec& spec, const pack::ProcedurePlan& plan,
                              std::string_view name) {
    // The function returns a reference, so the empty text has to outlive the call.
    static const std::string none;
    if (plan.unitless_inputs) return none;
    // find_input gives a pointer into spec.inputs, and subtracting the start of the array turns it
    // into the index of the plan entry. The name must be a declared one: for a null pointer the
    // subtraction has no meaning. Names recorded by read_given_input have already passed that
    // test.
    return plan.inputs[static_cast<std::size_t>(find_input(spec, name) - spec.inputs.data())].unit;
}

// A kind name as words: "temperature_difference" is "temperature difference".
std::string kind_words(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

ComputeResult unknown_input_result(const pack::ProcedureSpec& spec, std::string_view name) {
    std::string takes;
    // Two declared inputs a and b give "a (meaning of a), b (meaning of b)"; the separator is
    // added only once some text is there, so none leads the list.
    for (const pack::InputSpec& input : spec.inputs) {
        if (!takes.empty()) takes += ", ";
        takes += input.symbol + " (" + input.meaning + ")";
    }
    return invalid("'" + std::string(name) + "' is not an input of " + spec.key +
                   ". It takes: " + takes + ".");
}

// The SI value of a number input, or the failure result.
std::expected<double, ComputeResult> read_number_input(const pack::EnginePack& pack,
                                                       const pack::InputSpec& declared,
                                                       const pack::InputPlan& planned,
                                                       const coerce::GivenInput& given) {
    // A planned quantity whose kind is not in the pack also ends with a null kind, and is then
    // read as a plain number without a unit.
    const pack::QuantityKind* kind = planned.quantity ? find_kind(pack, declared.kind) : nullptr;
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
    // Dimensions are compared before the conversion, because scaling a number of another dimension
    // would still give a number, only one of the wrong quantity.
    if (unit->dim != kind->dim)
        return std::unexpected(invalid(given.name + " is a " + kind_words(kind->name) +
                                       ": its unit must be like " + kind->unit + ", not '" +
                                       quantity->unit + "'."));
    // A difference is scaled but not shifted by the unit's zero point. With scale 1 and offset
    // 273.15, a given 20 becomes 293.15 for an ordinary kind and stays 20 for a difference.
    double offset = kind->difference ? 0.0 : unit->offset;
    return quantity->number * unit->scale + offset;
}

// Reads one given input into `reading`; the failure result when it cannot.
std::optional<ComputeResult> read_given_input(const pack::EnginePack& pack,
                                              const pack::ProcedureSpec& spec,
                                              const pack::ProcedurePlan& plan,
                                              const coerce::GivenInput& given,
                                              NativeReading& reading) {
    const pack::InputSpec* declared = find_input(spec, given.name);
    if (!declared) return unknown_input_result(spec, given.name);
    // The pointer's distance from the start of spec.inputs is the index shared with the plan.
    const auto slot = static_cast<std::size_t>(declared - spec.inputs.data());
    const pack::InputPlan& planned = plan.inputs[slot];
    const std::string& type = declared->type;
    if (planned.number) {
        std::expected<double, ComputeResult> v = read_number_input(pack, *declared, planned, given);
        if (!v) return std::move(v.error());
        reading.record(given.name, planned.needed, coerce::InputValue::number(*v));
        return std::nullopt;
    }
    // Without a native procedure, a choice is the one non-number type that goes on to coercion;
    // other types are refused here by name.
    if (type != "choice" && !spec.native)
        return invalid(given.name + ": a " + type + " input is not supported by this build.");
    auto value = coerce::coerce_input(*declared, given.value);
    if (!value) {
        // Coercion may supply its own message, which only gets a final period here; without one,
        // the message names the expected type and the value given.
        if (value.error().message) return invalid(*value.error().message + ".");
        return invalid(given.name + ": expected a " + type + ", got " +
                       coerce::given_value_repr(given.value) + ".");
    }
    reading.record(given.name, planned.needed, std::move(*value));
    return std::nullopt;
}

}  // namespace

// Searches by name, so there is at most one entry per input. A repeated input replaces the value
// and returns before the counter: a needed input given as 5 and then as 7 leaves one entry holding
// 7 and counts once. missing_inputs_result relies on this, since a double count could hide or fake
// a missing input.
void NativeReading::record(std::string_view name, bool needed, coerce::InputValue&& value) {
    for (auto& [read, old] : named_.values) {
        if (read != name) continue;
        old = std::move(value);
        return;
    }
    named_.values.emplace_back(name, std::move(value));
    if (needed) ++needed_read_;
}

std::optional<double> NativeReading::si(std::string_view name) const {
    const coerce::InputValue* value = named_.find(name);
    const double* number = value ? value->as_number() : nullptr;
    return number ? std::optional<double>(*number) : std::nullopt;
}

std::vector<SiEntry> NativeReading::si_list() const {
    std::vector<SiEntry> si;
    si.reserve(named_.values.size());
    for (const auto& [name, value] : named_.values)
        if (const double* number = value.as_number()) si.emplace_back(name, *number);
    // Inputs holding no number are passed over, so the list can be shorter than the space
    // reserved.
    return si;
}

expr::SymbolValues NativeReading::si_values() const {
    expr::SymbolValues values;
    // record keeps names unique, so emplace never meets a name that is already there.
    for (const auto& [name, value] : named_.values)
        if (const double* number = value.as_number()) values.emplace(name, *number);
    return values;
}

std::vector<InputReadEntry> NativeReading::inputs_read(const pack::ProcedureSpec& spec,
                                                       const pack::ProcedurePlan& plan) const {
    std::vector<InputReadEntry> read;
    read.reserve(named_.values.size());
    // Set when some input holds no number, so that the second pass over the inputs runs only when
    // it may find a text.
    bool texts = false;
    for (const auto& [name, value] : named_.values) {
        const double* number = value.as_number();
        if (!number) {
            texts = true;
            continue;
        }
        read.emplace_back(name, input_unit(spec, plan, name), *number);
    }
    if (!texts) return read;
    // Texts follow the numbers whatever their arrival order: text a, number b, text c come out as
    // b, a, c. A text entry has no unit, and NaN fills its number field.
    for (const auto& [name, value] : named_.values)
        if (const std::string* text = value.as_text())
            read.emplace_back(name, std::string(), std::numeric_limits<double>::quiet_NaN(), *text);
    return read;
}

std::optional<ComputeResult> read_given_inputs(const pack::EnginePack& pack,
                                               const pack::ProcedureSpec& spec,
                                               const pack::ProcedurePlan& plan,
                                               std::span<const coerce::GivenInput> inputs,
                                               NativeReading& reading) {
    // Stops at the first refusal; inputs read before it stay in the reading.
    for (const coerce::GivenInput& given : inputs)
        if (auto refused = read_given_input(pack, spec, plan, given, reading)) return refused;
    return std::nullopt;
}

std::optional<ComputeResult> missing_inputs_result(const pack::ProcedureSpec& spec,
                                                   const pack::ProcedurePlan& plan,
                                                   const NativeReading& reading) {
    // Comparing two counts settles the usual case without a search, as needed_read counts each
    // needed input once.
    if (reading.needed_read() == plan.needed_count) return std::nullopt;
    std::vector<const pack::InputSpec*> missing;
    for (const pack::InputSpec& input : spec.inputs)
        if (input.required && !reading.named().find(input.symbol)) missing.push_back(&input);
    // The counts come from the plan's needed flags, while the search goes by the declarations'
    // required flags. The search has the last word: unequal counts alone do not make a failure.
    if (missing.empty()) return std::nullopt;
    std::string symbols;
    std::string meanings;
    for (const pack::InputSpec* input : missing) {
        // Symbols and meanings grow in step but with different separators: a and b give "a, b" and
        // "meaning of a; meaning of b".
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

std::optional<ComputeResult> not_whole_result(const pack::ProcedureSpec& spec,
                                              const pack::ProcedurePlan& plan,
                                              const NativeReading& reading,
                                              const std::vector<SiEntry>& si) {
    // plan.whole holds positions in spec.inputs.
    for (std::size_t i : plan.whole) {
        std::optional<double> si_value = reading.si(spec.inputs[i].symbol);
        // An input that was not given is no failure here; missing_inputs_result deals with the
        // required ones.
        if (!si_value) continue;
        double v = *si_value;
        // Truncation drops the fraction, so 12.0 equals its truncated value and passes, while 12.5
        // is compared with 12 and is refused.
        if (v == std::trunc(v)) continue;  // false for NaN
        return invalid_input_result(spec, si, spec.inputs[i].symbol + " must be a whole number");
    }
    return std::nullopt;
}

ComputeResult unreadable_quantity_result(const coerce::GivenInput& input,
                                         const pack::QuantityKind& kind) {
    return invalid("cannot read " + input.name + "=" + coerce::given_value_repr(input.value) +
                   ": give a number and a unit of " + kind_words(kind.name) + " (e.g. '3 " +
                   kind.unit + "').");
}

}  // namespace ko::engine
