// Reading expression nodes from JSON: every node kind, the order in which keys
// decide, and every refusal with its exact text.
#include "expr/expr_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/expr_structure.h"
#include "expr_test_support.h"

namespace ko::expr {
namespace {

using testing::expr_text;
using testing::read_text;
using testing::tree;

// One expected string covers both outcomes: a row passes when the printed tree or the refusal text
// equals it exactly, so changing the wording of a refusal in the reader means changing the rows
// here too.
struct Row {
    const char* json;
    const char* expected;  // the tree's text, or the refusal
};

// Takes a half-open pointer range so that tables of different lengths share one function. The
// comparison is an EXPECT, so a failing row is reported and the rows after it still run.
void check_rows(const Row* begin, const Row* end) {
    for (const Row* row = begin; row != end; ++row) {
        // The failing line is the same for every row, so this trace, which lasts until the end of
        // the iteration, is what tells the rows apart in a report.
        SCOPED_TRACE(row->json);
        std::expected<PackExprPtr, std::string> read = read_text(row->json);
        // The first star opens the expected and the second the tree pointer. Both branches give a
        // string, so an unexpected refusal shows up as its message and not as a bare mismatch of
        // states.
        EXPECT_EQ(read ? expr_text(**read) : read.error(), row->expected);
    }
}

TEST(ExprFromJson, Leaves) {
    // Underflow and overflow part ways: 1e-400 is read as 0, while 1e999 is refused. A quotient is
    // lenient about its elements: one that is missing, of the wrong kind or out of range becomes 0
    // in first place and 1 in second, so [5] gives 5 over 1, and a third element is ignored. A
    // complex falls back to 0 for either part. A "q" that is no array does not count as a quotient
    // at all, whereas a "c" that is no array is refused.
    const Row rows[] = {
        {R"({"n": 2.5})", "Number(2.5)"},
        {R"({"n": -0.0})", "Number(-0)"},
        {R"({"n": 1e-400})", "Number(0)"},
        {R"({"n": 123456789012345678901234567890})", "Number(1.2345678901234568e+29)"},
        {R"({"n": "2.5"})", "bad number"},
        {R"({"n": 1e999})", "bad number"},
        {R"({"n": -1e999})", "bad number"},
        {R"({"n": null})", "bad number"},
        {R"({"k": "pi"})", "Number(3.141592653589793)"},
        {R"({"k": "e"})", "Number(2.718281828459045)"},
        {R"({"k": "tau"})", "unknown constant tau"},
        {R"({"k": "PI"})", "unknown constant PI"},
        {R"({"k": ""})", "unknown constant "},
        {R"({"k": 1})", "unknown expression node"},
        {R"({"q": [1, 3]})", "Quotient(1, 3)"},
        {R"({"q": [-1, 3, 7]})", "Quotient(-1, 3)"},
        {R"({"q": ["x", null]})", "Quotient(0, 1)"},
        {R"({"q": [1e999, -1e999]})", "Quotient(0, 1)"},
        {R"({"q": []})", "Quotient(0, 1)"},
        {R"({"q": [5]})", "Quotient(5, 1)"},
        {R"({"q": 5})", "unknown expression node"},
        {R"({"c": [1, 2]})", "Complex(1, 2)"},
        {R"({"c": [1, "i"]})", "Complex(1, 0)"},
        {R"({"c": []})", "Complex(0, 0)"},
        {R"({"c": 5})", "bad complex"},
        {R"({"c": {"re": 1}})", "bad complex"},
        {R"({"s": "x"})", "Symbol(x)"},
        {R"({"s": "T\u00e9 x"})", "Symbol(T\u00e9 x)"},
        {R"({"s": ""})", "Symbol()"},
        {R"({"s": 3})", "bad symbol"},
    };
    check_rows(std::begin(rows), std::end(rows));
}

TEST(ExprFromJson, SumsProductsAndPowers) {
    // Elements are read from left to right and the first bad one names the refusal, so {"n": "1"}
    // followed by 7 gives "bad number". Sums and products may be empty, but a power needs two
    // elements. It takes the last two as base and exponent: from 9, x, 2 it keeps x and 2.
    const Row rows[] = {
        {R"({"+": []})", "Sum()"},
        {R"({"+": [{"n": 1}, {"s": "x"}]})", "Sum(Number(1), Symbol(x))"},
        {R"({"+": {}})", "bad list"},
        {R"({"+": [{"n": 1}, 7]})", "an expression node must be an object"},
        {R"({"+": [{"n": "1"}, 7]})", "bad number"},
        {R"({"*": []})", "Product()"},
        {R"({"*": [{"n": 2}, {"k": "pi"}]})", "Product(Number(2), Number(3.141592653589793))"},
        {R"({"*": 3})", "bad list"},
        {R"({"*": [{"k": "tau"}]})", "unknown constant tau"},
        {R"({"^": [{"s": "x"}, {"n": 2}]})", "Power(Symbol(x), Number(2))"},
        {R"({"^": [{"s": "x"}]})", "bad power"},
        {R"({"^": []})", "bad power"},
        {R"({"^": {"s": "x"}})", "bad list"},
        // Earlier elements are read, so they must be valid, and then dropped.
        {R"({"^": [{"n": 9}, {"s": "x"}, {"n": 2}]})", "Power(Symbol(x), Number(2))"},
        {R"({"^": [{"n": "9"}, {"s": "x"}, {"n": 2}]})", "bad number"},
        {R"({"^": [{"s": "x"}, {"q": [1, 3]}]})", "Power(Symbol(x), Quotient(1, 3))"},
        {R"({"+": [{"*": [{"n": 2}, {"^": [{"s": "x"}, {"n": 2}]}]}, {"n": -1}]})",
         "Sum(Product(Number(2), Power(Symbol(x), Number(2))), Number(-1))"},
    };
    check_rows(std::begin(rows), std::end(rows));
}

TEST(ExprFromJson, Functions) {
    // Argument counts are not checked for ordinary functions: sin with none and log1p with two are
    // both read. LambertW is the exception, with one or two arguments, the second being a literal
    // branch number. Either zero selects the principal branch and -1 the lower one, and the number
    // stays in the argument list. LambertWLower appears in expected texts because the printer
    // substitutes that name; as a name in the JSON it is refused.
    const Row rows[] = {
        {R"({"f": "sin", "a": [{"s": "x"}]})", "sin(Symbol(x))"},
        {R"({"f": "Abs", "a": [{"n": -2}]})", "Abs(Number(-2))"},
        {R"({"f": "log1p", "a": [{"n": 1}, {"n": 2}]})", "log1p(Number(1), Number(2))"},
        {R"({"f": "sin", "a": []})", "sin()"},
        {R"({"f": "sin"})", "unknown expression node"},
        {R"({"a": []})", "unknown expression node"},
        {R"({"f": "Sin", "a": []})", "unsupported function Sin"},
        {R"({"f": "abs", "a": []})", "unsupported function abs"},
        {R"({"f": "LambertWLower", "a": [{"s": "x"}]})", "unsupported function LambertWLower"},
        {R"({"f": 3, "a": []})", "unsupported function "},
        {R"({"f": "sin", "a": {}})", "bad list"},
        {R"({"f": "cos", "a": [1]})", "an expression node must be an object"},
        {R"({"f": "LambertW", "a": [{"s": "x"}]})", "LambertW(Symbol(x))"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0}]})", "LambertW(Symbol(x), Number(0))"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -0.0}]})", "LambertW(Symbol(x), Number(-0))"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1}]})",
         "LambertWLower(Symbol(x), Number(-1))"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1.0, "s": "y"}]})",
         "LambertWLower(Symbol(x), Number(-1))"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -2}]})", "unsupported LambertW branch -2"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1}]})", "unsupported LambertW branch 1"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0.5}]})", "unsupported LambertW branch 0.5"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1e20}]})",
         "unsupported LambertW branch 1e+20"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"s": "k"}]})", "bad LambertW branch"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": "-1"}]})", "bad LambertW branch"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1e999}]})", "bad LambertW branch"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, -1]})", "bad LambertW branch"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1}, {"n": 0}]})", "bad LambertW arguments"},
        {R"({"f": "LambertW", "a": []})", "bad LambertW arguments"},
        {R"({"f": "LambertW", "a": {"s": "x"}})", "bad LambertW arguments"},
        // The branch is checked before the argument is read.
        {R"({"f": "LambertW", "a": [7, {"n": -2}]})", "unsupported LambertW branch -2"},
        {R"({"f": "LambertW", "a": [7, {"n": -1}]})", "an expression node must be an object"},
    };
    check_rows(std::begin(rows), std::end(rows));
}

TEST(ExprFromJson, FirstApplicableKeyDecides) {
    // The reader's own order of keys counts, not their order in the text: "n" wins even when
    // written after "k". Some keys claim the node as soon as they are present, so a bad "n" or "c"
    // is refused despite a usable "s". Others must also hold the right kind: with "k": 3 or "q":
    // "x" the reader moves on and takes the symbol.
    const Row rows[] = {
        {R"({"n": 1, "k": "pi"})", "Number(1)"},
        {R"({"k": "tau", "n": 1})", "Number(1)"},
        {R"({"n": "x", "s": "y"})", "bad number"},
        {R"({"k": 3, "s": "x"})", "Symbol(x)"},
        {R"({"q": "x", "s": "y"})", "Symbol(y)"},
        {R"({"c": 1, "s": "y"})", "bad complex"},
        {R"({"+": [], "*": [{"n": 2}]})", "Sum()"},
        {R"({"*": [], "^": []})", "Product()"},
        {R"({"s": "x", "f": "sin", "a": []})", "Symbol(x)"},
        {R"({"x": 1})", "unknown expression node"},
        {R"({})", "unknown expression node"},
        // A key written twice counts by its first member.
        {R"({"s": "a", "s": "b"})", "Symbol(a)"},
    };
    check_rows(std::begin(rows), std::end(rows));
}

TEST(ExprFromJson, NonObjectsAreRefused) {
    // Each text is valid JSON, so the refusal comes from the expression reader and not from the
    // helper's parse. The array with one good node shows that a list is not unwrapped into its
    // single element.
    for (const char* text : {"null", "1", "\"x\"", "[]", "[{\"n\": 1}]", "true"}) {
        SCOPED_TRACE(text);
        std::expected<PackExprPtr, std::string> read = read_text(text);
        // Must be an ASSERT: asking for the error of a result that holds a value is undefined, so
        // the test has to stop here.
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error(), "an expression node must be an object");
    }
}

TEST(ExprListFromJson, ReadsArraysInOrder) {
    std::expected<json::Value, std::string> value = json::parse(R"([{"n": 1}, {"s": "x"}])");
    ASSERT_TRUE(value.has_value());
    std::expected<ExprList, std::string> list = expr_list_from_json(*value);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(testing::list_text(*list), "Number(1), Symbol(x)");

    // Two elements are bad here. The message for tau, and not "bad symbol" for the last one, shows
    // that reading stops at the first refusal and that no partial list comes back.
    value = json::parse(R"([{"n": 1}, {"k": "tau"}, {"s": 1}])");
    ASSERT_TRUE(value.has_value());
    list = expr_list_from_json(*value);
    ASSERT_FALSE(list.has_value());
    EXPECT_EQ(list.error(), "unknown constant tau");

    list = expr_list_from_json(json::Value::object());
    ASSERT_FALSE(list.has_value());
    EXPECT_EQ(list.error(), "bad list");
}

TEST(ExprHasLog1p, SearchesEveryChild) {
    struct LogRow {
        const char* json;
        bool expected;
    };
    // The function is placed as base, as exponent, as an argument and two levels down in a sum, so
    // a search that skips one kind of child fails a row. The call with no arguments shows that the
    // node itself counts, and the symbol named log1p shows that names of symbols do not.
    const LogRow rows[] = {
        {R"({"f": "log1p", "a": [{"s": "x"}]})", true},
        {R"({"f": "log", "a": [{"s": "x"}]})", false},
        {R"({"f": "log1p", "a": []})", true},
        {R"({"+": [{"n": 1}, {"*": [{"s": "x"}, {"f": "log1p", "a": [{"n": 1}]}]}]})", true},
        {R"({"^": [{"f": "log1p", "a": [{"n": 1}]}, {"n": 2}]})", true},
        {R"({"^": [{"n": 2}, {"f": "log1p", "a": [{"n": 1}]}]})", true},
        {R"({"f": "exp", "a": [{"f": "log1p", "a": [{"n": 1}]}]})", true},
        {R"({"f": "LambertW", "a": [{"f": "log1p", "a": [{"n": 1}]}, {"n": -1}]})", true},
        {R"({"f": "expm1", "a": [{"f": "log", "a": [{"n": 1}]}]})", false},
        {R"({"+": []})", false},
        {R"({"s": "log1p"})", false},
    };
    for (const LogRow& row : rows) {
        SCOPED_TRACE(row.json);
        // The helper hands back a placeholder symbol when a text is refused, so the dereference
        // has a tree even in a failing row. The temporary pointer lives until the end of the full
        // expression and keeps that tree alive during the call.
        EXPECT_EQ(expr_has_log1p(*tree(row.json)), row.expected);
    }
}

}  // namespace
}  // namespace ko::expr
