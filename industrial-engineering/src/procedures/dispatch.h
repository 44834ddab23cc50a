// The procedure registry's single entry, stored in the procedure slot of the
// engine's model: a capability key and the request's read inputs in, the
// procedure outcome out.
#pragma once

#include <string_view>

#include "engine/procedure_outcome.h"
#include "procedures/capability_table.h"

namespace ie::procedures {

// Finds the capability by its exact key, makes one runtime value per input in
// call order (value_from_input of a given input, a new default for an absent
// optional one), runs the body and returns the outcome its wrapper makes.
// NotComputed, with neither body nor wrapper run, for a key that names no
// capability, a required input the request lacks, or a capability whose
// procedure is not built yet. Stateless; any thread may call it.
[[nodiscard]] ko::engine::ProcedureOutcome dispatch_procedure(
    std::string_view key, const ko::engine::NamedInputs& inputs);

// The same for a given entry, once it is found: the inputs' walk, the body and
// the wrapper.
[[nodiscard]] ko::engine::ProcedureOutcome dispatch_entry(const CapabilityEntry& capability,
                                                          const ko::engine::NamedInputs& inputs);

}  // namespace ie::procedures
