#include "procedures/dispatch.h"

#include <array>

#include "procedures/capability_table.h"
#include "procedures/outcome_wrapper.h"
#include "pyedge/value_from_input.h"

namespace ie::procedures {

using ko::engine::NamedInputs;
using ko::engine::NotComputed;
using ko::engine::ProcedureOutcome;

ProcedureOutcome dispatch_procedure(std::string_view key, const NamedInputs& inputs) {
    const CapabilityEntry* capability = find_capability_entry(key);
    if (!capability) return ProcedureOutcome{NotComputed{}};
    return dispatch_entry(*capability, inputs);
}

ProcedureOutcome dispatch_entry(const CapabilityEntry& capability, const NamedInputs& inputs) {
    // A capability whose procedure is not built yet computes nothing; like the
    // other outcomes the dispatcher makes itself, it writes nothing either.
    if (!capability.body) return ProcedureOutcome{NotComputed{}};

    // Values made so far are released on every return.
    std::array<ko::py::RuntimeValue, MAX_INPUTS> args;
    const std::span<const InputSlot> slots = capability.inputs();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (const ko::coerce::InputValue* given = inputs.find(slots[i].name)) {
            args[i] = ko::pyedge::value_from_input(*given);
        } else if (!slots[i].required()) {
            args[i] = default_value(slots[i]);
        } else {
            return ProcedureOutcome{NotComputed{}};
        }
    }
    ko::py::RuntimeResult first = capability.body(std::span(args.data(), slots.size()));
    return check_outcome(capability, std::move(first), inputs);
}

}  // namespace ie::procedures
