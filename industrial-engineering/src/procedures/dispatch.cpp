#include "procedures/dispatch.h"

#include "procedures/body_arguments.h"
#include "procedures/capability_table.h"
#include "procedures/outcome_wrapper.h"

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
    BodyArguments args;
    if (make_body_arguments(capability, inputs, args)) return ProcedureOutcome{NotComputed{}};
    ko::py::RuntimeResult first = capability.body(args.span());
    return check_outcome(capability, std::move(first), inputs);
}

}  // namespace ie::procedures
