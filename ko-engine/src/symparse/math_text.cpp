/*
 * Reads a formula through a chain of text passes, tokens, parse tree and symbolic expression,
 * where the first step to fail decides the message. The text as given is kept beside the rewritten
 * one for use in messages and in the conversion.
 */
#include "symparse/math_text.h"

#include "pyfmt/string_repr.h"
#include "symparse/expr_parser.h"
#include "symparse/math_rewrites.h"
#include "symparse/tokenizer.h"
#include "symparse/tree_to_expr.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::symparse {

std::variant<sym::SymExpr, std::string> parse_math_text(std::string_view given) {
    // Runtime texts are valid UTF-8; any other caller's bytes are made so.
    const std::string text = unicode::make_valid_utf8(given);
    if (unicode::trim_white_space(text).empty() ||
        unicode::count_code_points(text) > MAX_FORMULA_CHARS)
        return std::string("the expression is missing or too long");

    std::string python = replace_notation_characters(text);
    python = rewrite_function_powers(std::move(python));
    python = rewrite_names(python);
    python = insert_implicit_products(python);

    const auto tokens = tokenize_expression(python);
    const auto tree = tokens ? parse_expression(*tokens) : std::nullopt;
    // Failed tokenizing and failed parsing share this message, which quotes the formula before any
    // rewriting.
    if (!tree) return "cannot read the expression " + pyfmt::string_repr(text);
    // Checked before the conversion, so that only trees below the limit are converted.
    if (parse_node_size(*tree) >= MAX_TREE_SIZE)
        return std::string("the expression is too complex");

    ConversionResult converted = tree_to_expr(*tree, text);
    if (auto* message = std::get_if<std::string>(&converted)) return std::move(*message);
    sym::SymExpr expr = std::get<sym::SymExpr>(std::move(converted));
    // A conversion can succeed and still give an undefined expression.
    if (sym_is_undefined(expr)) return std::string("the expression is undefined");
    return expr;
}

}  // namespace ko::symparse
