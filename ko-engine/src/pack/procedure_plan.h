// What the engine reads of a procedure capability on every request, resolved
// once against the pack's kinds: the facts of each declared input and output
// that never change while the pack lives.
//
// The loader gives every procedure its plan. A procedure built by hand has
// none, and the engine then plans it for the request at hand; the answers are
// the same either way. A pack is not changed after loading (engine_pack.h), so
// a plan does not go stale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pack/procedure_spec.h"
#include "pack/quantity_kind.h"
#include "pack/text_map.h"

namespace ko::pack {

struct InputPlan {
    std::size_t slot = 0;   // the first declaration of its symbol, under which it is read
    bool number = true;     // read as a number (type "number" or empty), else coerced
    bool quantity = false;  // its kind is one of the pack's quantity kinds: read with a unit
    // The first declaration of a symbol that a required declaration has: an
    // input that must be given.
    bool needed = false;
    std::string unit;  // unit text of its kind (kind_unit)
};

struct OutputPlan {
    bool first = true;  // the first declaration of its symbol
    std::string unit;   // unit text of its kind (kind_unit)
};

struct ProcedurePlan {
    std::vector<InputPlan> inputs;    // one per declared input, in order
    std::vector<OutputPlan> outputs;  // one per declared output, in order
    // The declared inputs of kind "integer", in order: their SI values must be
    // whole numbers.
    std::vector<std::size_t> whole;
    std::size_t needed_count = 0;  // inputs that must be given (InputPlan::needed)
    bool unitless_inputs = true;   // no declared input has a unit text
    bool unitless_outputs = true;  // no declared output has a unit text
};

// The unit text of a quantity kind: empty for "number", for an empty name and
// for a kind `kinds` does not have; else the kind's default unit.
[[nodiscard]] std::string_view kind_unit(const TextMap<QuantityKind>& kinds, std::string_view kind);

// Only "number" and the empty type are read as numbers; any other type, even
// one that differs only in letter case, goes to coercion.
[[nodiscard]] bool is_number_type(std::string_view type);

// The plan of a procedure against these kinds.
[[nodiscard]] ProcedurePlan plan_procedure(const ProcedureSpec& spec,
                                           const TextMap<QuantityKind>& kinds);

// The procedure's own plan when it has one that covers its declarations;
// nullptr otherwise.
[[nodiscard]] const ProcedurePlan* loaded_plan(const ProcedureSpec& spec);

}  // namespace ko::pack
