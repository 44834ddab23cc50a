// The result of a procedure capability once its outputs are computed: the
// values with their units, the primary value, the capability's texts and what
// was read.
#pragma once

#include <vector>

#include "engine/compute_result.h"
#include "engine/native_reading.h"
#include "engine/procedure_outcome.h"
#include "pack/procedure_plan.h"
#include "pack/procedure_spec.h"

namespace ko::engine {

// The values of a result: each output in the procedure's order, with the unit
// of its first declaration (empty for an output the capability does not declare).
[[nodiscard]] std::vector<ResultValue> collect_output_values(std::vector<ProcedureOutput> outputs,
                                                             const pack::ProcedureSpec& spec,
                                                             const pack::ProcedurePlan& plan);

// The final result from the computed values, the SI values read and the
// self-check residual: SOLVED when the residual is at most 1e-9, else
// INTERNAL_ERROR (NaN included) with every field but value and values.
[[nodiscard]] ComputeResult finish_native_result(const pack::ProcedureSpec& spec,
                                                 const pack::ProcedurePlan& plan,
                                                 std::vector<ResultValue> values,
                                                 const NativeReading& reading,
                                                 std::vector<SiEntry> si, double residual);

}  // namespace ko::engine
