/*
 * Runs a symbolic function picked by its name. The name is checked against sqrt and two tables,
 * then the call must have a first argument, and only then does any work start. Functions that are
 * a single constructor go through of_expression, which converts the first argument and boxes the
 * result, while the procedures receive the whole argument span. Failures come back as unexpected
 * values.
 */
#include "pysym/invoke_sym.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "py/sym_value.h"
#include "pysym/module_procedures.h"
#include "pysym/sym_errors.h"
#include "sym/function.h"
#include "sym/power.h"

namespace ko::pysym {
namespace {

using sym::FuncKind;

struct FunctionName {
    std::string_view name;
    FuncKind kind;
};

// The known-name test and the dispatch loop both read this table, so one row is enough to connect
// a name to its kind.
constexpr FunctionName FUNCTIONS[] = {
    {"asin", FuncKind::Asin}, {"acos", FuncKind::Acos}, {"atan", FuncKind::Atan},
    {"sinh", FuncKind::Sinh}, {"cosh", FuncKind::Cosh}, {"tanh", FuncKind::Tanh},
    {"Abs", FuncKind::Abs},   {"sin", FuncKind::Sin},   {"cos", FuncKind::Cos},
    {"tan", FuncKind::Tan},   {"sec", FuncKind::Sec},   {"csc", FuncKind::Csc},
    {"cot", FuncKind::Cot},   {"exp", FuncKind::Exp},   {"log", FuncKind::Log},
};

using Procedure = py::RuntimeResult (*)(Args);

struct ProcedureName {
    std::string_view name;
    Procedure procedure;
};

constexpr ProcedureName PROCEDURES[] = {
    {"diff", sym_diff_call}, {"Poly", sym_poly_call}, {"sign", sym_sign_call},
    {"prod", sym_prod_call}, {"N", sym_numeric_call}, {"S", sym_value_call},
};

// Applies a one-expression constructor to the first argument as an expression.
template <class Build>
py::RuntimeResult of_expression(Args args, Build build) {
    auto x = py::value_to_sym(args[0]);
    if (!x) return std::unexpected(x.error());
    return py::sym_box(build(std::move(*x)));
}

}  // namespace

py::RuntimeResult invoke_sym(std::string_view name, Args args) {
    const bool known = name == "sqrt" ||
                       std::any_of(std::begin(FUNCTIONS), std::end(FUNCTIONS),
                                   [&](const FunctionName& f) { return f.name == name; }) ||
                       std::any_of(std::begin(PROCEDURES), std::end(PROCEDURES),
                                   [&](const ProcedureName& p) { return p.name == name; });
    // Tested before the arguments, so an unknown name called with none reports Unsupported rather
    // than the missing argument.
    if (!known) return py::raise(py::ExceptionKind::Unsupported, "sympy." + std::string(name));
    // Only the error matters here. of_expression and the procedures read args[0] without testing
    // for an empty span, so this must come first.
    if (auto first = first_argument(name, args); !first) return first;

    if (name == "sqrt")
        return of_expression(args, [](sym::SymExpr x) {
            // The exponent is the exact rational 1/2, which power_value in evalf.cpp recognises
            // and answers with std::sqrt.
            return sym::sym_pow(std::move(x), sym::SymExpr::ratio(1, 2));
        });
    for (const FunctionName& f : FUNCTIONS) {
        if (f.name == name)
            return of_expression(
                args, [&](sym::SymExpr x) { return sym::sym_apply(f.kind, std::move(x)); });
    }
    for (const ProcedureName& p : PROCEDURES) {
        if (p.name == name) return p.procedure(args);
    }
    return py::raise(py::ExceptionKind::Unsupported, "sympy." + std::string(name));
}

}  // namespace ko::pysym
