// Reading the model data's expression nodes: JSON objects with one-letter keys.
//
//   {"n": 2.5}  {"k": "e"}  {"k": "pi"}        Number
//   {"q": [p, q]}                              Quotient p/q
//   {"c": [re, im]}                            Complex
//   {"s": "name"}                              Symbol
//   {"+": [node, ...]}  {"*": [node, ...]}     Sum, Product (possibly empty)
//   {"^": [base, exponent]}                    Power
//   {"f": "sin", "a": [node, ...]}             Function
//   {"f": "LambertW", "a": [x, {"n": -1}]}     LambertW with its branch, 0 or -1
//
// The keys are tried in the order above and the first that applies decides; keys
// nobody reads are ignored. Every refusal is a short message; a refusal deep in
// a tree is the refusal of the whole tree. Pure functions: any thread.
#pragma once

#include <expected>
#include <string>

#include "expr/pack_expr.h"
#include "json/value.h"

namespace ko::expr {

// One node and its children, or the first refusal:
//   "an expression node must be an object"   not an object (JSON null included)
//   "bad number"                     "n" not a number with a finite value
//   "unknown constant {}"            "k" a text other than "e" and "pi"
//   "bad complex"                    "c" not an array
//   "bad symbol"                     "s" not a text
//   "bad list"                       "+", "*", "^" or "a" not an array
//   "bad power"                      fewer than two "^" elements
//   "unsupported function {}"        "f" not one of the function names ("" when not a text)
//   "bad LambertW arguments"         a LambertW "a" not an array of one or two elements
//   "bad LambertW branch"            the branch element has no finite numeric "n"
//   "unsupported LambertW branch {}" a branch other than 0 and -1, written shortest ("-2", "0.5")
//   "unknown expression node"        no key applies
// The signature is the model-data loader's expression reader (pack::ExprReader).
[[nodiscard]] std::expected<PackExprPtr, std::string> expr_from_json(const json::Value& node);

// The nodes of a JSON array, in order: "bad list" when `value` is not an array,
// else the first element's refusal.
[[nodiscard]] std::expected<ExprList, std::string> expr_list_from_json(const json::Value& value);

}  // namespace ko::expr
