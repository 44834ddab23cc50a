// Reading the given inputs of a procedure capability against its declared
// inputs: numbers in their kinds' units to SI values, other types by coercion.
// An input is always read under the first declaration of its name.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "coerce/given_value.h"
#include "coerce/input_value.h"
#include "engine/compute_result.h"
#include "engine/procedure_outcome.h"
#include "expr/complex_value.h"
#include "pack/engine_pack.h"
#include "pack/procedure_plan.h"

namespace ko::engine {

// What one call of the native solve has read: every input under its declared
// name, in first-arrival order. A number input holds its SI value; coercion
// never gives a number, so the inputs holding numbers are the number inputs.
class NativeReading {
  public:
    // A reading of nothing yet for a capability with `input_count` declared inputs.
    explicit NativeReading(std::size_t input_count) { named_.values.reserve(input_count); }

    // The inputs as the procedure takes them.
    [[nodiscard]] const NamedInputs& named() const { return named_; }

    // Gives an input its value: an input read before keeps its place. `needed`
    // tells an input that must be given (pack::InputPlan::needed).
    void record(std::string_view name, bool needed, coerce::InputValue&& value);

    // How many different inputs that must be given were read.
    [[nodiscard]] std::size_t needed_read() const { return needed_read_; }

    // The SI value of the number input of that name; nothing when no number
    // input of that name was read.
    [[nodiscard]] std::optional<double> si(std::string_view name) const;

    // (name, SI value) of the number inputs in arrival order.
    [[nodiscard]] std::vector<SiEntry> si_list() const;

    // The SI values by name, as the formula checks take them.
    [[nodiscard]] expr::SymbolValues si_values() const;

    // The inputs as the engine read them: the numbers in arrival order with
    // their kinds' units, then the inputs read as texts.
    [[nodiscard]] std::vector<InputReadEntry> inputs_read(const pack::ProcedureSpec& spec,
                                                          const pack::ProcedurePlan& plan) const;

  private:
    NamedInputs named_;
    std::size_t needed_read_ = 0;
};

// Reads each given input into `reading` in the order given; the failure result
// of the first that is not declared or cannot be read.
[[nodiscard]] std::optional<ComputeResult> read_given_inputs(
    const pack::EnginePack& pack, const pack::ProcedureSpec& spec, const pack::ProcedurePlan& plan,
    std::span<const coerce::GivenInput> inputs, NativeReading& reading);

// NEEDS_INPUT "{key} needs {symbols} ({meanings}). Example: {example}." for the
// required inputs not read, in declared order; nothing when all were read.
[[nodiscard]] std::optional<ComputeResult> missing_inputs_result(const pack::ProcedureSpec& spec,
                                                                 const pack::ProcedurePlan& plan,
                                                                 const NativeReading& reading);

// INVALID_INPUT for the first declared input of kind "integer" whose SI value
// is not whole (NaN included); nothing when there is none.
[[nodiscard]] std::optional<ComputeResult> not_whole_result(const pack::ProcedureSpec& spec,
                                                            const pack::ProcedurePlan& plan,
                                                            const NativeReading& reading,
                                                            const std::vector<SiEntry>& si);

// INVALID_INPUT "cannot read {name}={value}: give a number and a unit of {kind
// with blanks} (e.g. '3 {unit}')."
[[nodiscard]] ComputeResult unreadable_quantity_result(const coerce::GivenInput& input,
                                                       const pack::QuantityKind& kind);

}  // namespace ko::engine
