// The compute entry of the engine, and the road of procedure capabilities.
//
// compute_capability answers every request with a ComputeResult, failures
// included; nothing a caller passes makes it throw. A procedure capability is
// read input by input against its declarations, missing inputs are asked for,
// and the outputs come from the pack's procedure slot (or, for a capability not
// marked native, from its outputs' formulas).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "coerce/given_value.h"
#include "engine/compute_result.h"
#include "engine/procedure_outcome.h"
#include "expr/complex_value.h"
#include "pack/engine_pack.h"

namespace ko::engine {

// The answer to a request for capability `key` with the given inputs. A
// procedure capability ignores `target`: its result's target and solved_for
// are always its primary output. A key no procedure has gives INVALID_INPUT
// "unknown capability '{key}'". A formula relation's key gives INTERNAL_ERROR:
// the relation solver is not part of this engine yet (the carried model has no
// relations).
[[nodiscard]] ComputeResult compute_capability(const pack::EnginePack& pack, std::string_view key,
                                               std::span<const coerce::GivenInput> inputs,
                                               const std::optional<std::string>& target);

// The road of a procedure capability (see compute_capability).
[[nodiscard]] ComputeResult solve_native(const pack::EnginePack& pack, std::string_view key,
                                         std::span<const coerce::GivenInput> inputs);

// The first procedure with this key (byte for byte), or nullptr.
[[nodiscard]] const pack::ProcedureSpec* find_capability(
    const std::vector<pack::ProcedureSpec>& procedures, std::string_view key);

// INVALID_INPUT "cannot read {name}={value}: give a number and a unit of {kind
// with blanks} (e.g. '3 {unit}')."
[[nodiscard]] ComputeResult unreadable_quantity_result(const coerce::GivenInput& input,
                                                       const pack::QuantityKind& kind);

// The values of a result: each output in the procedure's order, with the unit
// of its first declaration (empty for an output the capability does not declare).
[[nodiscard]] std::vector<ResultValue> collect_output_values(std::vector<ProcedureOutput> outputs,
                                                             const pack::ProcedureSpec& spec,
                                                             const pack::EnginePack& pack);

// What one call of the native solve has read so far. Inputs are told apart by
// their slot: the index of their first declaration in the capability's inputs
// (an input is always read under its first declaration).
struct NativeReading {
    // Per slot, the SI value of a number input; a later value replaces.
    std::vector<std::optional<double>> si_by_slot;
    std::vector<std::size_t> arrival_order;  // each slot of si_by_slot once, first arrival
    NamedInputs named;                       // every input read, under its declared name
    std::unordered_map<std::string, std::string> text_inputs;  // inputs read as Text

    // A reading of nothing yet for a capability with `input_count` declared inputs.
    explicit NativeReading(std::size_t input_count) : si_by_slot(input_count) {
        named.values.reserve(input_count);
    }

    // (name, SI value) in arrival order.
    [[nodiscard]] std::vector<SiEntry> si_list(const pack::ProcedureSpec& spec) const;

    // The SI values by name, as the formula checks take them.
    [[nodiscard]] expr::SymbolValues si_values(const pack::ProcedureSpec& spec) const;
};

// The final result from the computed values and the self-check residual:
// SOLVED when the residual is at most 1e-9, else INTERNAL_ERROR (NaN included)
// with every field but value and values.
[[nodiscard]] ComputeResult finish_native_result(const pack::ProcedureSpec& spec,
                                                 std::vector<ResultValue> values,
                                                 const NativeReading& reading, double residual,
                                                 const pack::EnginePack& pack);

}  // namespace ko::engine
