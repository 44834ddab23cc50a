// The lexical syntax of one Python expression.
#include "symparse/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ko::symparse {
namespace {

// The tokens as "kind:text" words, End included, or "fail".
std::string tokens_of(std::string_view text) {
    // Failure covers the whole text: tokens read before the bad spot are not reported.
    const auto tokens = tokenize_expression(text);
    if (!tokens) return "fail";
    std::string out;
    for (const ExprToken& t : *tokens) {
        if (!out.empty()) out += ' ';
        switch (t.kind) {
            case TokenKind::Num:
                out += "N:" + t.text;
                break;
            case TokenKind::Ident:
                out += "I:" + t.text;
                break;
            case TokenKind::Str:
                // The contents of a string are left out, so the rows fix where a string starts and
                // ends but not what it holds.
                out += "S";
                break;
            case TokenKind::Op:
                out += "O:" + t.text;
                break;
            case TokenKind::End:
                out += "END";
                break;
        }
    }
    return out;
}

struct Row {
    const char* text;
    const char* tokens;
};

// In "0x1e+5" the e is a hex digit, so the plus is an operator, while "1e+5" is a single number
// with a signed exponent. A line break is skipped inside brackets but ends the expression outside
// them: only blank or comment lines may follow, so "x\ny" fails. A string prefix such as rb
// belongs to its string, whereas abc and xy become names of their own. Unbalanced brackets already
// fail here, before any parsing.
TEST(TokenizeExpression, Cases) {
    const Row rows[] = {
        {"", "END"},
        {"# only a comment", "END"},
        {"0x1e+5", "N:0x1e O:+ N:5 END"},
        {"1e+5", "N:1e+5 END"},
        {"1.5e-3 0x1F", "N:1.5e-3 N:0x1F END"},
        {"12ab", "N:12ab END"},
        {".5+5.", "N:.5 O:+ N:5. END"},
        {"(x", "fail"},
        {")", "fail"},
        {"x # note", "I:x END"},
        {"x\n# comment\n  \n", "I:x END"},
        {"x\ny", "fail"},
        {"(x\n+y)", "O:( I:x O:+ I:y O:) END"},
        {"x \\\n+ 1", "I:x O:+ N:1 END"},
        {"x \\ 1", "fail"},
        {"x \\", "fail"},
        {"'a b'", "S END"},
        {"rb'a'", "S END"},
        {"'''it's'''", "S END"},
        {"abc'a'", "I:abc S END"},
        {"xy'a'", "I:xy S END"},
        {"'open", "fail"},
        {"'line\nbreak'", "fail"},
        {"'''never closed''", "fail"},
        {"'esc\\'aped'", "S END"},
        {"x**=2", "I:x O:**= N:2 END"},
        {"a...b", "I:a O:... I:b END"},
        {"a//b<<c", "I:a O:// I:b O:<< I:c END"},
        {"x $ y", "fail"},
        {"\u00e9t\u00e9\u00b2", "I:\u00e9t\u00e9\u00b2 END"},  // Numeric continues a name
        {"\u00b2", "fail"},                                    // but does not start one
        {"a\xff", "fail"},
    };
    for (const Row& row : rows) {
        // Names the input in a failure, as the rows share one assertion.
        SCOPED_TRACE(row.text);
        EXPECT_EQ(tokens_of(row.text), row.tokens);
    }
}

}  // namespace
}  // namespace ko::symparse
