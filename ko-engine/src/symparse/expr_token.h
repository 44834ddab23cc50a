// The tokens of one expression in Python's syntax.
#pragma once

#include <string>
#include <vector>

namespace ko::symparse {

enum class TokenKind {
    Num,    // a number literal, as written (validity is the parser's business)
    Ident,  // identifiers and keywords alike
    Str,    // a string literal; its contents are not kept
    Op,     // an operator or delimiter
    End,    // once, after the last token
};

struct ExprToken {
    TokenKind kind = TokenKind::End;
    std::string text;  // Num, Ident and Op only

    [[nodiscard]] bool is_op(std::string_view op) const {
        return kind == TokenKind::Op && text == op;
    }
    [[nodiscard]] bool is_ident(std::string_view word) const {
        return kind == TokenKind::Ident && text == word;
    }

    friend bool operator==(const ExprToken&, const ExprToken&) = default;
};

using TokenList = std::vector<ExprToken>;

}  // namespace ko::symparse
