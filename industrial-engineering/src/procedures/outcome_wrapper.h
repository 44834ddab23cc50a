// The outcome wrapper of every capability: one routine, driven by the
// capability's entry of the capability table (its body, its inputs in call
// order and their defaults), in place of one wrapper per capability.
//
// The wrapper turns the body's first result into the procedure's outcome,
// runs the body a second time on the same inputs and measures how far the two
// runs lie apart (the residual); the engine shows outputs only when the
// residual is at most 1e-9. Under KO_DEBUG it writes to standard error:
//   internal error: {debug text}        the first run failed with a kind other than Value
//                                       (Overflow and ZeroDivision included)
//   check error: {debug text}           the self-check raised (residual NaN)
//   check failed: residual {residual}   the residual is not at most 1e-9
#pragma once

#include "engine/procedure_outcome.h"
#include "procedures/capability_table.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// The largest residual the engine accepts.
inline constexpr double RESIDUAL_LIMIT = 1e-9;

// Why a body that passed its input checks overflowed, divided by an underflowed
// zero or gave an output out of the float range: the magnitudes of the user's
// numbers, not a defect.
inline constexpr const char* MAGNITUDE_REFUSAL =
    "the inputs are too large or too small to compute this";

// The outcome of one computation of `capability` from the body's first result
// (taken over) and the request's inputs (read only):
//   a Value exception      ValueError with its message (nothing written)
//   Overflow, ZeroDivision ValueError with MAGNITUDE_REFUSAL
//   another exception      NotComputed
//   a value, not a dict    NotComputed
//   a dict                 Computed: one output per entry in the dict's order
//                          (name by str(), value as JSON) and the residual of
//                          the second run, NaN when the self-check raised;
//                          but ValueError with MAGNITUDE_REFUSAL when both runs
//                          hold the same non-finite floats and agree on the rest
// The outputs never depend on the self-check, nor anything on KO_DEBUG.
[[nodiscard]] ko::engine::ProcedureOutcome check_outcome(const CapabilityEntry& capability,
                                                         ko::py::RuntimeResult first,
                                                         const ko::engine::NamedInputs& inputs);

}  // namespace ie::procedures
