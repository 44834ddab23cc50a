// Shared helpers of the expression tests: trees from JSON texts, a compact text
// of a tree for comparing shapes, and sign-aware double comparison.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "expr/expr_reader.h"
#include "expr/pack_expr.h"
#include "json/reader.h"

namespace ko::expr::testing {

// Same bits, or both NaN: -0.0 never passes for 0.0.
inline bool same_double(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline std::string double_text(double x) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

// The reader's answer for a JSON text: the tree, or the refusal. A text that is
// not JSON fails the test.
inline std::expected<PackExprPtr, std::string> read_text(std::string_view json_text) {
    std::expected<json::Value, std::string> value = json::parse(json_text);
    EXPECT_TRUE(value.has_value()) << "not JSON: " << json_text;
    if (!value) return std::unexpected(std::string("not JSON"));
    return expr_from_json(*value);
}

// The tree of a JSON text the reader must accept.
inline PackExprPtr tree(std::string_view json_text) {
    std::expected<PackExprPtr, std::string> read = read_text(json_text);
    EXPECT_TRUE(read.has_value()) << json_text << ": " << (read ? "" : read.error());
    if (!read) return std::make_shared<const PackExpr>(PackExpr{Symbol{"<unreadable>"}});
    return *read;
}

std::string expr_text(const PackExpr& expr);

inline std::string list_text(const ExprList& nodes) {
    std::string text;
    for (const PackExpr& node : nodes) {
        if (!text.empty()) text += ", ";
        text += expr_text(node);
    }
    return text;
}

// "Sum(Number(1), Symbol(x))", "Power(Symbol(x), Number(2))", "LambertWLower(Symbol(x),
// Number(-1))".
inline std::string expr_text(const PackExpr& expr) {
    struct Printer {
        std::string operator()(const Number& n) const {
            return "Number(" + double_text(n.value) + ")";
        }
        std::string operator()(const Quotient& q) const {
            return "Quotient(" + double_text(q.p) + ", " + double_text(q.q) + ")";
        }
        std::string operator()(const Complex& c) const {
            return "Complex(" + double_text(c.re) + ", " + double_text(c.im) + ")";
        }
        std::string operator()(const Symbol& s) const { return "Symbol(" + s.name + ")"; }
        std::string operator()(const Sum& s) const { return "Sum(" + list_text(s.terms) + ")"; }
        std::string operator()(const Product& p) const {
            return "Product(" + list_text(p.factors) + ")";
        }
        std::string operator()(const Power& p) const {
            return "Power(" + expr_text(*p.base) + ", " + expr_text(*p.exponent) + ")";
        }
        std::string operator()(const Function& f) const {
            std::string name(expr_function_name(f.function));
            if (f.function == ExprFunction::LambertWLower) name = "LambertWLower";
            return name + "(" + list_text(f.arguments) + ")";
        }
    };
    return std::visit(Printer{}, expr.node);
}

}  // namespace ko::expr::testing
