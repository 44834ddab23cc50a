// The maths-notation reader: its rewriting passes, its limits and messages,
// and the expressions it builds.
#include "symparse/math_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sym/print.h"
#include "symparse/math_rewrites.h"

namespace ko::symparse {
namespace {

// The Python text the passes hand to the tokenizer.
std::string rewritten(std::string_view text) {
    // The order matters. Superscripts must already be plain powers when the function-power pass
    // looks for them, and a product sign put into "sin^2(x)" too early would part the power from
    // its argument, giving "sin**2*(x)", as happens to the unclosed "sin^2(x" below.
    std::string python = replace_notation_characters(text);
    python = rewrite_function_powers(std::move(python));
    python = rewrite_names(python);
    return insert_implicit_products(python);
}

// The printed expression, or the message.
std::string read(std::string_view text) {
    // The result holds either a message or an expression. The "! " prefix marks a message, so one
    // table column can state both outcomes without confusing them.
    auto r = parse_math_text(text);
    if (auto* message = std::get_if<std::string>(&r)) return "! " + *message;
    return sym::sym_print(std::get<sym::SymExpr>(r));
}

// One input and the whole string expected from it, which is rewritten text in the first table and
// the output of read() in the later ones.
struct Row {
    const char* text;
    const char* result;
};

// These rows stop at the rewritten text, so nothing here is parsed or checked for known names.
// Letters split into products unless they form a known name: "xy" gives x*y and "tex(1)" gives
// t*e*x*(1), while "x_y" stays whole. Digits after the e decide between an exponent and a product:
// "2e5" is kept, "2e" becomes 2*e.
TEST(MathRewrites, NotationBecomesPythonSyntax) {
    const Row rows[] = {
        {"2x^2 + 3x \u2212 1", "2*x**2 + 3*x - 1"},
        {"sin\u00b2(x)", "(sin(x))**2"},
        {"sin^2(x)cos(x)", "(sin(x))**2*cos(x)"},
        {"sin^2(x", "sin**2*(x"},  // never closed: only the implicit product
        {"(x+1)(x-1)", "(x+1)*(x-1)"},
        {"2(x+1)", "2*(x+1)"},
        {"x(x+1)", "x*(x+1)"},
        {"sin(x)", "sin(x)"},
        {"xy", "x*y"},
        {"tex(1)", "t*e*x*(1)"},
        {"2e5", "2e5"},
        {"2E-3", "2E-3"},
        {"2e", "2*e"},
        {"e^x", "e**x"},
        {"[x+1]^2", "(x+1)**2"},
        {"{x}", "(x)"},
        {"\u03b8", "theta"},
        {"2\u03c0 \u00b7 x \u00d7 y\u00b3", "2*pi * x * y**3"},
        {"pi(2)", "pi*(2)"},
        {"2 x", "2*x"},
        {"(x) 3", "(x)*3"},
        {"x_y", "x_y"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(rewritten(row.text), row.result);
    }
}

// The fifth power, on csc, misses the function-power pass and gets just the implicit product, so
// csc is left as a bare name. The Messages test shows the same text ending in an unknown name
// 'csc'.
TEST(MathRewrites, AtMostFourFunctionPowers) {
    EXPECT_EQ(rewritten("sin^2(x)+cos^2(x)+tan^2(x)+sec^2(x)+csc^2(x)"),
              "(sin(x))**2+(cos(x))**2+(tan(x))**2+(sec(x))**2+csc**2*(x)");
}

TEST(ReplaceFixedPattern, GroupsAndFailures) {
    // Each match is replaced, not just the first: "abab" holds two matches of "ab", and swapping
    // the groups in both gives "baba".
    EXPECT_EQ(replace_fixed_pattern("(a)(b)", "\\2\\1", "abab"), "baba");
    // A template naming a group the pattern lacks fails: the subject stays.
    EXPECT_EQ(replace_fixed_pattern("a", "\\3", "abc"), "abc");
}

// These rows run the whole path from notation to printed expression. Decimals become exact
// fractions, so 0.1 prints as 1/10, and products stay factored, though the printer may reorder the
// factors.
TEST(ParseMathText, Expressions) {
    const Row rows[] = {
        {"2x^2 + 3x \u2212 1", "2*x**2 + 3*x - 1"},
        {"0.1", "1/10"},
        {"e", "E"},
        {"pi", "pi"},
        {"-x", "-x"},
        {"+x", "x"},
        {"1/x", "1/x"},
        {"sqrt(x)", "sqrt(x)"},
        {"ln(x)", "log(x)"},
        {"log(x)", "log(x)"},
        {"arctan(x)", "atan(x)"},
        {"x^y", "x**y"},
        {"x^64", "x**64"},
        {"sin\u00b2(x) + 1", "sin(x)**2 + 1"},
        {"(x+1)(x-1)", "(x - 1)*(x + 1)"},
        {"  x  ", "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(read(row.text), row.result);
    }
}

TEST(ParseMathText, Messages) {
    // Shared by two rows. In "w/0" the unknown name has to be reported rather than the division by
    // zero, so this also fixes which message wins.
    const char* const UNKNOWN_W = "! unknown name 'w' (this capability uses x, y, z, t)";
    const Row rows[] = {
        {"", "! the expression is missing or too long"},
        {"   ", "! the expression is missing or too long"},
        {"1e400", "! unsupported syntax in '1e400'"},
        {"w+1", UNKNOWN_W},
        {"w/0", UNKNOWN_W},
        {"X", "! unknown name 'X' (this capability uses x, y, z, t)"},
        {"E", "! unknown name 'E' (this capability uses x, y, z, t)"},
        {"x2", "! unknown name 'x2' (this capability uses x, y, z, t)"},
        {"\u03b8", "! unknown name 'theta' (this capability uses x, y, z, t)"},
        {"sin^2(x)+cos^2(x)+tan^2(x)+sec^2(x)+csc^2(x)",
         "! unknown name 'csc' (this capability uses x, y, z, t)"},
        {"1/(2-2)", "! division by zero in the expression"},
        {"1/0", "! division by zero in the expression"},
        {"2^65", "! exponents are limited to 64 in size"},
        {"x^(-65)", "! exponents are limited to 64 in size"},
        {"x^(2^7)", "! exponents are limited to 64 in size"},
        {"x^100", "! exponents are limited to 64 in size"},
        {"log(x, 2)", "! unsupported syntax in 'log(x, 2)'"},
        {"abs(x)", "! unsupported syntax in 'abs(x)'"},
        {"f(x)", "! unsupported syntax in 'f(x)'"},
        {"x if x else y", "! unsupported syntax in 'x if x else y'"},
        {"x < y", "! unsupported syntax in 'x < y'"},
        {"True", "! unsupported syntax in 'True'"},
        {"x y", "! cannot read the expression 'x y'"},
        {"it's", "! cannot read the expression \"it's\""},
        {"0^-1", "! the expression is undefined"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(read(row.text), row.result);
    }
}

// The limit is 300 characters, and surrounding spaces count towards it even though they are later
// ignored.
TEST(ParseMathText, LengthIsCountedInCharactersBeforeTrimming) {
    std::string at_limit = "x";
    // Each round adds two characters, so the text is 1 + 2 * 149 = 299 long, just inside the
    // length limit. The complexity check is therefore the one that has to reject it.
    for (int i = 0; i < 149; ++i)
        at_limit += "+1";
    // 299 characters of a long sum is too complex, not too long.
    EXPECT_EQ(read(at_limit), "! the expression is too complex");
    const std::string ones(300, '1');
    // The first five digits are enough to tell a number from a message, which would start with "!
    // ".
    EXPECT_EQ(read(ones).substr(0, 5), "11111");
    EXPECT_EQ(read(ones + "1"), "! the expression is missing or too long");
    // Trimmed first, this would be 300 characters and accepted. Counted as given it is 302, hence
    // the message.
    EXPECT_EQ(read(" " + ones + " "), "! the expression is missing or too long");
    // Characters, not bytes: 150 two-byte letters are read as a name.
    std::string thetas;
    for (int i = 0; i < 150; ++i)
        thetas += "\u03b8";
    EXPECT_NE(read(thetas), "! the expression is missing or too long");
}

TEST(ParseMathText, TreeSizeBound) {
    // x + x + ... with n terms has size 2n + 2(n - 1).
    std::string sum = "x";
    // The sum already holds one term, so starting at 1 ends with 40 terms: 2 * 40 + 2 * 39 = 158.
    for (int i = 1; i < 40; ++i)
        sum += "+x";  // size 158
    // The size is that of the sum as written, before like terms are collected. The collected 40*x
    // is far too small to reach any such bound, yet one more term below is refused.
    EXPECT_EQ(read(sum), "40*x");
    sum += "+x";  // size 162
    EXPECT_EQ(read(sum), "! the expression is too complex");
}

// All three texts fit the length limit, at 299, 300 and 300 characters, so other checks decide the
// outcome. Parentheses add nothing to the tree and 149 pairs are accepted, while each minus sign
// does add to it. The unclosed brackets are quoted in the message as typed, not as the parentheses
// they are rewritten to.
TEST(ParseMathText, DeepNestingWithinTheLengthLimit) {
    const std::string nested = std::string(149, '(') + "x" + std::string(149, ')');
    EXPECT_EQ(read(nested), "x");
    const std::string signs = std::string(299, '-') + "x";
    EXPECT_EQ(read(signs), "! the expression is too complex");
    const std::string open = std::string(300, '[');
    EXPECT_EQ(read(open), "! cannot read the expression '" + open + "'");
}

// Random short texts over the notation's alphabet, invalid UTF-8 included,
// never crash or hang the reader.
TEST(ParseMathText, RandomTextsNeverBreakIt) {
    static const char* const PIECES[] = {
        "x",      "y",      "z",      "t",      "e",      "pi",   "(",      ")",  "[",
        "]",      "{",      "}",      "^",      "*",      "/",    "+",      "-",  "1",
        "0",      "2.5",    "e5",     "sin",    "sqrt",   "ln",   "arctan", "^2", " ",
        "\u2212", "\u00b2", "\u03c0", "\u03b8", "\u00b7", "\xff", "\xc3",   "'",  "\"",
        "#",      "\\",     "\n",     ",",      "=",      "_",    "**",     "0x", "j",
        "lambda", "if",     "for",    ":",      "<",      "64",   "65",     "999"};
    std::mt19937 rng(20261212);
    // The bounds of this distribution are inclusive, hence the - 1 to stay inside the array.
    std::uniform_int_distribution<std::size_t> piece(0, std::size(PIECES) - 1);
    // The longest pieces have six characters, so a text has at most 40 * 6 = 240 and is never
    // refused for being too long. A length of 0 gives the empty text.
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int n = length(rng); n > 0; --n)
            text += PIECES[piece(rng)];
        SCOPED_TRACE(text);
        const auto r = parse_math_text(text);
        // An expression is accepted whatever it is, since random input has no expected value. A
        // refusal must at least say something.
        if (const auto* message = std::get_if<std::string>(&r)) {
            EXPECT_FALSE(message->empty());
        }
    }
}

}  // namespace
}  // namespace ko::symparse
