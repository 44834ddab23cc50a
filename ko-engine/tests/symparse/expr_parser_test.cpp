// The expression parser: real nodes for the reader's subset, sizes for the
// rest, and the number literals.
#include "symparse/expr_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "symparse/number_literal.h"
#include "symparse/tokenizer.h"

namespace ko::symparse {
namespace {

// Checks the expression parser by turning its trees into short strings and comparing them with
// tables. Text passes through the tokenizer and then the parser, and a failure in either one ends
// as the same empty result, shown as "fail". Number literals and digit underscores are also tested
// directly, without the tokenizer.
ParseResult parse(std::string_view text) {
    const auto tokens = tokenize_expression(text);
    if (!tokens) return std::nullopt;
    return parse_expression(*tokens);
}

// A compact picture of a tree: Opaque(size), Binary(l op r), Unary(op x),
// Call(name; args; kw), names, integers, floats and Constant.
std::string shape(const ParseNode& n) {
    switch (n.kind) {
        case NodeKind::Integer:
            return n.integer.get_str();
        case NodeKind::Float:
            // std::to_string writes six decimals, so 10.5 appears in the tables as F10.500000.
            return "F" + std::to_string(n.real);
        case NodeKind::Constant:
            return "Const";
        case NodeKind::Name:
            return n.name;
        case NodeKind::Binary:
            return "(" + shape(n.children[0]) + " " + n.op + " " + shape(n.children[1]) + ")";
        case NodeKind::Unary:
            // Starting from a std::string makes + join text; adding a single character to a bare
            // literal would move a pointer instead.
            return std::string("(") + n.op + shape(n.children[0]) + ")";
        case NodeKind::Call: {
            // Positional arguments are shown in full, but keyword arguments only through the size
            // kept in the node: f(x, y=1) becomes "f(x; kw2)".
            std::string out = n.name + "(";
            for (const ParseNode& a : n.children)
                out += shape(a) + ";";
            return out + " kw" + std::to_string(n.size) + ")";
        }
        // An opaque node is shown by its size alone, so two different constructs of equal size
        // look the same here.
        case NodeKind::Opaque:
            return "Opaque" + std::to_string(n.size);
    }
    return "?";
}

std::string parsed(std::string_view text) {
    const ParseResult r = parse(text);
    return r ? shape(*r) : "fail";
}

// The same row type serves both tables; "fail" in shape means that no node is expected.
struct Row {
    const char* text;
    const char* shape;
};

TEST(ParseExpression, TreesAndOpaqueSizes) {
    // Grouping shows in the brackets: -x**2 negates the power, 2**3**2 groups from the right and
    // a-b-c from the left. The source operator ** is shown as ^, while a source ^ becomes opaque.
    // Opaque sizes add up from the parts: a name counts 2 and a tuple itself 2, so "x," has 4 and
    // "x, y" has 6.
    const Row rows[] = {
        {"(x)", "x"},
        {"()", "Opaque2"},
        {"x, y", "Opaque6"},
        {"x,", "Opaque4"},
        {"-x**2", "(-(x ^ 2))"},
        {"2**-1", "(2 ^ (-1))"},
        {"2**3**2", "(2 ^ (3 ^ 2))"},
        {"a-b-c", "((a - b) - c)"},
        {"a+b*c/d", "(a + ((b * c) / d))"},
        {"a%b", "Opaque6"},
        {"a^b", "Opaque6"},
        {"~a", "Opaque4"},
        {"x if y else z", "Opaque7"},
        {"x if y", "fail"},
        {"f(x, y=1)", "f(x; kw2)"},
        {"f(y=1, x)", "fail"},
        {"f(*a)", "Opaque7"},
        {"g(x)(y)", "Opaque8"},
        {"a.b", "Opaque4"},
        {"a.if", "fail"},
        {"a[1:2]", "Opaque7"},
        {"a[]", "Opaque4"},
        {"a[1,,2]", "fail"},
        {"'s'", "Const"},
        {"'s' \"t\"", "Const"},
        {"True", "Const"},
        {"...", "Const"},
        {"await x", "fail"},
        {"lambda", "fail"},
        {"lambda x: x", "Opaque6"},
        {"lambda x=1: x", "fail"},
        {"x = 1", "fail"},
        {"x; y", "fail"},
        {"x -> y", "fail"},
        {"not x", "Opaque4"},
        {"a < b <= c", "Opaque9"},
        {"a not in b", "Opaque6"},
        {"a is not b", "Opaque6"},
        {"a not b", "fail"},
        {"a and b or c", "Opaque10"},
        {"[x for x in y if x]", "Opaque12"},
        {"[1, 2,]", "Opaque4"},
        {"{1: 2, **d}", "Opaque5"},
        {"{k: v for k in d}", "Opaque11"},
        {"(x := 1)", "Opaque4"},
        {"*a, b", "Opaque8"},
        {"f(x for x in y)", "Opaque11"},
        {"if", "fail"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parsed(row.text), row.shape);
    }
}

TEST(ParseExpression, EmptyTokenListFails) {
    EXPECT_FALSE(parse_expression(TokenList{ExprToken{}}).has_value());
}

TEST(ParseNodeSize, ByKind) {
    // The call counts 1, the names f and x count 2 each, and the keyword with its value 2, which
    // makes 7.
    EXPECT_EQ(parse_node_size(*parse("f(x, y=1)")), 7u);
    // The minus and the power count 2 each, x counts 2 and the literal 1, again 7.
    EXPECT_EQ(parse_node_size(*parse("-x**2")), 7u);
    EXPECT_EQ(parse_node_size(*parse("x, y")), 6u);
    EXPECT_EQ(parse_node_size(*parse("1.5")), 1u);
}

TEST(ParseNumberLiteral, Literals) {
    // Leading zeros are refused in 007 but accepted when the value is zero. An underscore may
    // follow the 0x prefix, yet it may not be doubled or end the literal. Imaginary literals
    // become constants without a stored value in this picture.
    const Row rows[] = {
        {"007", "fail"},   {"000", "0"},        {"0x_1f", "31"},
        {"0X1F", "31"},    {"0o17", "15"},      {"0b101", "5"},
        {"0b102", "fail"}, {"0x", "fail"},      {"1__0", "fail"},
        {"1_", "fail"},    {"1_000", "1000"},   {"1_0.5", "F10.500000"},
        {"1.2.3", "fail"}, {".5", "F0.500000"}, {"5.", "F5.000000"},
        {"1e", "fail"},    {"1e+", "fail"},     {"1E3", "F1000.000000"},
        {"2j", "Const"},   {"1.5j", "Const"},   {"12ab", "fail"},
        {"_1", "fail"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto node = parse_number_literal(row.text);
        EXPECT_EQ(node ? shape(*node) : "fail", row.shape);
    }
    const auto huge = parse_number_literal("1e400");
    ASSERT_TRUE(huge.has_value());
    // A float literal too large for a double still parses and holds infinity.
    EXPECT_TRUE(std::isinf(huge->real));
    const auto big = parse_number_literal("123456789012345678901234567890");
    ASSERT_TRUE(big.has_value());
    // Integers keep their digits exactly, even beyond 64 bits.
    EXPECT_EQ(big->integer.get_str(), "123456789012345678901234567890");
}

TEST(StripDigitUnderscores, BetweenDigitsOnly) {
    EXPECT_EQ(strip_digit_underscores("1_2_3"), "123");
    // Letters count as digits here, as hexadecimal text needs. An underscore is dropped when it
    // stands between two digits; at either end or doubled it makes the call fail.
    EXPECT_EQ(strip_digit_underscores("f_f"), "ff");
    EXPECT_FALSE(strip_digit_underscores("_1").has_value());
    EXPECT_FALSE(strip_digit_underscores("1__2").has_value());
    EXPECT_FALSE(strip_digit_underscores("1_").has_value());
}

}  // namespace
}  // namespace ko::symparse
