// The recursive-descent parser of Python's expression syntax.
//
// The whole expression language is recognised (lambda, conditionals, boolean
// operators, comparisons, bitwise, shift and arithmetic operators, powers,
// calls, subscripts, attributes, displays, comprehensions); what the
// symbolic reader cannot use becomes Opaque with its size. A failure carries
// no message: the caller words it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "symparse/expr_token.h"
#include "symparse/parse_node.h"

namespace ko::symparse {

inline constexpr std::array<std::string_view, 35> EXPR_KEYWORDS = {
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};

[[nodiscard]] bool is_keyword(std::string_view word);

using ParseResult = std::optional<ParseNode>;

class ExprParser {
  public:
    explicit ExprParser(const TokenList& tokens) : tokens_(tokens) {}

    // The start rule: one expression (a tuple when commas join several) and
    // then End.
    [[nodiscard]] ParseResult parse_expression();

    [[nodiscard]] ParseResult parse_named_expr();
    [[nodiscard]] ParseResult parse_test();
    // The "or" level (a chain of "and" levels) or the "and" level (of not-tests).
    [[nodiscard]] ParseResult parse_keyword_chain(std::string_view keyword);
    [[nodiscard]] ParseResult parse_not_test();
    // Binary level 1 ("|") to 6 ("*" "/" "//" "%" "@"), loosest first.
    [[nodiscard]] ParseResult parse_binary_level(int level);
    [[nodiscard]] ParseResult parse_factor();
    [[nodiscard]] ParseResult parse_atom_expr();
    [[nodiscard]] ParseResult parse_comprehension_tail(const ParseNode& element);

  private:
    [[nodiscard]] const ExprToken& next() const { return tokens_[cursor_]; }
    void consume() { ++cursor_; }
    [[nodiscard]] bool take_op(std::string_view op);
    [[nodiscard]] bool at_op(std::string_view op) const { return next().is_op(op); }
    [[nodiscard]] bool at_ident(std::string_view word) const { return next().is_ident(word); }

    [[nodiscard]] ParseResult parse_or_test() { return parse_keyword_chain("or"); }
    [[nodiscard]] ParseResult parse_or_expr() { return parse_binary_level(1); }
    [[nodiscard]] ParseResult parse_comparison();
    [[nodiscard]] bool take_comparison_operator(bool& failed);
    [[nodiscard]] ParseResult parse_lambda();
    [[nodiscard]] ParseResult parse_atom();
    [[nodiscard]] ParseResult parse_parenthesised();
    [[nodiscard]] ParseResult parse_list_display();
    [[nodiscard]] ParseResult parse_brace_display();
    [[nodiscard]] ParseResult parse_subscript(const ParseNode& primary);
    [[nodiscard]] ParseResult parse_call(ParseNode primary);

    const TokenList& tokens_;
    std::size_t cursor_ = 0;
};

// parse_expression over a token list (which must end with End).
[[nodiscard]] ParseResult parse_expression(const TokenList& tokens);

}  // namespace ko::symparse
