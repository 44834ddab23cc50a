// The parts of the native solve that evaluate the model data's expressions:
// the capability's conditions, and the outputs of a capability computed from
// formulas, with the residual of its equations.
#pragma once

#include <expected>
#include <optional>
#include <vector>

#include "engine/compute_result.h"
#include "expr/complex_value.h"
#include "pack/engine_pack.h"

namespace ko::engine {

// Results closer than this to their own equations, relative to their size,
// passed the check.
inline constexpr double RESIDUAL_TOLERANCE = 1e-9;

// The first condition of `spec` that does not hold for the SI values, as the
// INVALID_INPUT result "the condition {text} does not hold for these inputs";
// nothing when all hold. A condition's value is the real part of its `diff`
// when the imaginary part is negligible, otherwise NaN, and every test on NaN
// fails; an unknown `op` fails.
[[nodiscard]] std::optional<ComputeResult> failed_condition(const pack::ProcedureSpec& spec,
                                                            const expr::SymbolValues& si_values,
                                                            const std::vector<SiEntry>& si);

struct FormulaOutputs {
    std::vector<ResultValue> values;
    double residual = 0.0;
};

// The outputs of a capability computed from its outputs' expressions, and the
// residual of its equations over the inputs and those outputs; or the failure
// result (INTERNAL_ERROR for a missing or failing expression, INVALID_INPUT for
// an output with an imaginary part or one that underflows to zero).
[[nodiscard]] std::expected<FormulaOutputs, ComputeResult> formula_outputs(
    const pack::ProcedureSpec& spec, const pack::EnginePack& pack,
    const expr::SymbolValues& si_values, const std::vector<SiEntry>& si);

}  // namespace ko::engine
