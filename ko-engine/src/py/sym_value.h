// Symbolic expressions in the runtime: a SymExpr in a shared immutable box.
//
// Every place where the runtime's generic rules meet a symbolic expression or a
// Poly goes through the hooks below; the algebra itself (sym/) knows no values.
// Numbers enter expressions exactly: a float as its binary value, so 0.1*x is
// not x/10.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "py/dict_value.h"
#include "py/exception.h"
#include "py/value.h"
#include "sym/conversion.h"
#include "sym/expr.h"
#include "sym/poly.h"

namespace ko::py {

struct SymBox : Box {
    explicit SymBox(sym::SymExpr e) : expr(std::move(e)) {}
    sym::SymExpr expr;
};

// The expression of a symbolic value.
[[nodiscard]] inline const sym::SymExpr& sym_of(const RuntimeValue& v) {
    return static_cast<const SymBox&>(*v.box()).expr;
}

// A new symbolic value holding e.
[[nodiscard]] RuntimeValue sym_box(sym::SymExpr e);

// The binary operator ("+", "-", "*", "/", "**") when either operand is a
// symbolic expression or a Poly: a result, an exception, or not-handled.
[[nodiscard]] HookResult sym_binop(const RuntimeValue& a, const RuntimeValue& b,
                                   std::string_view op);

// bool, int and big int as n/1, a finite float as its exact binary value, a
// Fraction as its number, a symbolic value as its expression; nothing otherwise.
[[nodiscard]] std::optional<sym::SymExpr> value_to_fraction(const RuntimeValue& v);

// value_to_fraction, or a Poly's expression; else Type "cannot use {} as an
// expression" naming the value's type.
[[nodiscard]] Result<sym::SymExpr> value_to_sym(const RuntimeValue& v);

// A Poly as it stands (its own generator), or any other value as a polynomial
// in gen; nothing when it is not one with rational coefficients.
[[nodiscard]] std::optional<sym::Poly> value_to_poly(const std::string& gen, const RuntimeValue& v);

// A str, or a symbolic value that is a symbol; else Type "a variable is expected".
[[nodiscard]] Result<std::string> value_to_symbol_name(const RuntimeValue& v);

// One substitution pair per dict entry, in insertion order; the first failure ends it.
[[nodiscard]] Result<std::vector<sym::Substitution>> collect_substitutions(
    std::span<const DictEntry> entries);

// The expression's numeric value with no symbol bound; nothing when it has none.
[[nodiscard]] std::optional<double> sym_to_f64(const RuntimeValue& sym);

// Whether the expression is the number 0.
[[nodiscard]] bool sym_is_zero(const RuntimeValue& sym);

// -x as a new symbolic value.
[[nodiscard]] RuntimeResult sym_neg_value(const RuntimeValue& sym);

// == where one side is a symbolic expression: both sides as expressions
// (value_to_fraction), structurally equal; false when either has none.
[[nodiscard]] bool sym_value_eq(const RuntimeValue& a, const RuntimeValue& b);

// The printed type name of a value, as messages name it ("int", "Expr", "Poly").
[[nodiscard]] std::string_view value_type_name(const RuntimeValue& v);

}  // namespace ko::py
