// Expression trees as the model data's records hold them.
//
// The trees themselves (their node kinds, their JSON reader and their
// evaluation) belong to the formula-expression module `expr`. The records here
// only own shared, immutable trees, so this module needs the type by name only.
// The loader reads every expression field through an ExprReader, the
// expression module's reader of one JSON node.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "json/value.h"

namespace ko::expr {
struct PackExpr;
}  // namespace ko::expr

namespace ko::pack {

// One expression tree; never null in a record (an absent optional expression
// is an empty std::optional, not a null pointer).
using PackExprRef = std::shared_ptr<const expr::PackExpr>;
using PackExprList = std::vector<PackExprRef>;

// Reads one JSON node (and its children) into a tree, or refuses it with the
// reader's short message ("an expression node must be an object" for a value
// that is not an object, JSON null included).
using ExprReader = std::expected<PackExprRef, std::string> (*)(const json::Value& node);

}  // namespace ko::pack
