// A stand-in for the formula-expression reader, enough to load fixtures: it
// knows symbol nodes {"s": name} and number nodes {"n": number}, and refuses
// everything else with the reader's own messages.
#pragma once

#include <memory>
#include <string>

#include "json/value.h"
#include "pack/pack_expr.h"

namespace ko::expr {

struct PackExpr {
    std::string text;  // the symbol's name, or the number's text
};

}  // namespace ko::expr

namespace ko::pack::testing {

inline std::expected<PackExprRef, std::string> read_fake_expr(const json::Value& node) {
    const json::Object* object = node.as_object();
    if (!object) return std::unexpected(std::string("an expression node must be an object"));
    if (const json::Value* number = object->find("n")) {
        if (!number->as_number()) return std::unexpected(std::string("bad number"));
        return std::make_shared<const expr::PackExpr>(expr::PackExpr{number->as_number()->text()});
    }
    if (const json::Value* symbol = object->find("s")) {
        if (!symbol->as_string()) return std::unexpected(std::string("bad symbol"));
        return std::make_shared<const expr::PackExpr>(expr::PackExpr{*symbol->as_string()});
    }
    return std::unexpected(std::string("unknown expression node"));
}

inline const std::string& expr_text(const PackExprRef& expr) {
    return expr->text;
}

}  // namespace ko::pack::testing
