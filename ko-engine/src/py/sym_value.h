// Symbolic expressions in the runtime: a SymExpr in a shared immutable box.
//
// Every place where the runtime's generic rules meet a symbolic expression or a
// Poly goes through the hooks below, so the symbolic algebra only fills them
// in. Placeholder: the box carries no expression yet; sym_binop answers
// not-handled, an expression has no float value, is true, and equals nothing.
#pragma once

#include <optional>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

struct SymBox : Box {};

// The binary operator ("+", "-", "*", "/", "**") when either operand is a
// symbolic expression or a Poly: a result, an exception, or not-handled.
[[nodiscard]] HookResult sym_binop(const RuntimeValue& a, const RuntimeValue& b,
                                   std::string_view op);

// The expression's numeric value with no symbol bound; nothing when it has none.
[[nodiscard]] std::optional<double> sym_to_f64(const RuntimeValue& sym);

// Whether the expression is the number 0.
[[nodiscard]] bool sym_is_zero(const RuntimeValue& sym);

// -x as a new symbolic value.
[[nodiscard]] RuntimeResult sym_neg_value(const RuntimeValue& sym);

// == where one side is a symbolic expression: both sides as expressions
// (value_to_fraction), structurally equal; false when either has none.
[[nodiscard]] bool sym_value_eq(const RuntimeValue& a, const RuntimeValue& b);

}  // namespace ko::py
