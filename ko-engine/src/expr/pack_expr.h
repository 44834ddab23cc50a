// The expression tree of the model data's formulas.
//
// A tree is read once (expr/expr_reader.h) and never changed afterwards; every
// node owns its children. Evaluating it is expr/eval_complex.h (complex values)
// and expr/eval_with_bound.h (values with error bounds).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ko::expr {

struct PackExpr;
using ExprList = std::vector<PackExpr>;

// The functions a Function node may apply, in their fixed order. Both LambertW
// members are written "LambertW" in the data and told apart by the branch
// argument (0 principal, -1 lower).
enum class ExprFunction {
    sin,
    cos,
    tan,
    asin,
    acos,
    atan,
    exp,
    expm1,
    log,  // natural logarithm
    log1p,
    Abs,  // modulus
    sinh,
    cosh,
    tanh,
    LambertW,       // principal branch, k = 0
    LambertWLower,  // branch k = -1
};

// The data's name of a function ("sin", "Abs", "LambertW" for both branches).
[[nodiscard]] std::string_view expr_function_name(ExprFunction function);

// The function a name denotes, exactly and case-sensitively; "LambertW" gives
// the principal branch. Nothing for any other text ("Sin", "LambertWLower").
[[nodiscard]] std::optional<ExprFunction> expr_function_from_name(std::string_view name);

// A real constant: {"n": x}, or {"k": "e"} / {"k": "pi"}.
struct Number {
    double value = 0.0;
};

// p / q, kept apart so that a cube-root exponent (±1/3) is recognised exactly.
struct Quotient {
    double p = 0.0;
    double q = 1.0;
};

struct Complex {
    double re = 0.0;
    double im = 0.0;
};

// A named value, looked up by exact text at evaluation.
struct Symbol {
    std::string name;
};

struct Sum {
    ExprList terms;  // possibly empty
};

struct Product {
    ExprList factors;  // possibly empty
};

// Never null.
using ExprBox = std::unique_ptr<const PackExpr>;

struct Power {
    ExprBox base;
    ExprBox exponent;
};

// Evaluation uses the first argument only; a LambertW keeps its branch node as
// the second. A node without arguments reads, but does not evaluate.
struct Function {
    ExprFunction function = ExprFunction::sin;
    ExprList arguments;
};

struct PackExpr {
    std::variant<Number, Quotient, Complex, Symbol, Sum, Product, Power, Function> node;
};

// The tree behind a pointer to const, as the model data's records share it.
using PackExprPtr = std::shared_ptr<const PackExpr>;

}  // namespace ko::expr
