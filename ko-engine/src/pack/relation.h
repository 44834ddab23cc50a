// A formula capability of the model data: a relation between named quantities,
// solvable for one of its symbols by stored forms.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pack/pack_expr.h"

namespace ko::pack {

// The value a symbol takes when the caller gives none.
struct SymbolDefault {
    std::string unit;                 // unit of `value`
    std::vector<std::string> unless;  // symbols whose presence cancels the default
    std::optional<std::string>
        assumption;  // present (possibly empty) when the document gives a text
    double value = 0.0;
};

struct RelationSymbol {
    std::string name;
    std::string kind;  // quantity kind name
    std::string role;  // "plain" unless the document says otherwise
    std::string sign;  // "any", "positive", "nonnegative", ...
    std::string desc;  // description
    std::optional<SymbolDefault> default_value;
};

// One way of solving the relation for a symbol.
struct RelationForm {
    PackExprList variants;
    PackExprList terms;
    PackExprList bounded_terms;
    PackExprRef form;
    std::optional<PackExprRef> alt;
};

struct Relation {
    std::string key;
    std::string name;
    std::string equation;  // the equation as text
    std::string lhs;
    std::vector<RelationSymbol> symbols;  // in the order of the document's "order"
    std::vector<std::string> assumptions;
    std::vector<std::string> requires_;  // "requires" of the document
    std::vector<std::string> excludes;
    PackExprList residual_terms;
    PackExprList residual_bounded;
    std::string family;
    std::vector<std::string> examples;
    // Forms by the symbol they solve for; looked up by name, no order.
    std::unordered_map<std::string, std::vector<RelationForm>> forms;
    bool dimensions_consistent = false;
};

}  // namespace ko::pack
