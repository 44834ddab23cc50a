// Evaluating trees to complex values: every node kind, the cube-root and
// log-of-power paths, the functions, and every refusal.
#include "expr/eval_complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr_test_support.h"

namespace ko::expr {
namespace {

using testing::same_double;
using testing::tree;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct Row {
    const char* json;
    double re;
    double im;
};

// Evaluates the rows with one set of symbol values. The ASSERT leaves just this helper, so a
// refused row skips the rows after it, whereas a wrong number is reported and the loop goes on.
void check_values(const Row* begin, const Row* end, const SymbolValues& values) {
    for (const Row* row = begin; row != end; ++row) {
        SCOPED_TRACE(row->json);
        // The tree is a temporary that ends with this statement; the result carries its own
        // numbers or message and can be read afterwards.
        std::expected<ComplexValue, std::string> z = eval_complex(*tree(row->json), values);
        ASSERT_TRUE(z.has_value()) << z.error();
        EXPECT_TRUE(same_double(z->re, row->re)) << "re " << z->re << " expected " << row->re;
        EXPECT_TRUE(same_double(z->im, row->im)) << "im " << z->im << " expected " << row->im;
    }
}

TEST(EvalComplex, LeavesSumsAndProducts) {
    // An empty sum is 0 and an empty product 1. (1 + 2i)(3 - i) gives 3 - i + 6i + 2 = 5 + 5i. In
    // the last row 0 times infinity is NaN, yet the imaginary part stays 0: the plain complex
    // formula would add 0 times infinity there and make it NaN too, so real factors have to be
    // multiplied as reals.
    const Row rows[] = {
        {R"({"n": 2.5})", 2.5, 0},
        {R"({"q": [1, 4]})", 0.25, 0},
        {R"({"q": [1, 0]})", kInf, 0},
        {R"({"c": [1, -2]})", 1, -2},
        {R"({"s": "x"})", 3, 0},
        {R"({"+": []})", 0, 0},
        {R"({"*": []})", 1, 0},
        {R"({"+": [{"s": "x"}, {"c": [0, 1]}, {"n": -1}]})", 2, 1},
        {R"({"*": [{"s": "x"}, {"n": 2}]})", 6, 0},
        {R"({"*": [{"c": [0, 1]}, {"c": [0, 1]}]})", -1, 0},
        {R"({"*": [{"c": [1, 2]}, {"c": [3, -1]}]})", 5, 5},
        {R"({"*": [{"n": 1e300}, {"n": 1e300}]})", kInf, 0},
        {R"({"*": [{"s": "zero"}, {"q": [1, 0]}]})", kNan, 0},  // not a refusal: a value
    };
    check_values(std::begin(rows), std::end(rows), {{"x", 3.0}, {"zero", 0.0}});
}

TEST(EvalComplex, Powers) {
    // The principal cube root of -8 has modulus 2 and angle pi/3, hence 1 + 1.732i and not the
    // real root -2. The square root of -8 keeps a real part near 1.7e-16 because pi/2 is not exact
    // in a double. For the log of (1e200)^3, 3 times 460.517 gives 1381.551, though 1e600 is no
    // double. For (-2)^3 the product 3 log(-2) would have the imaginary part 3 pi; the expected pi
    // is that of the principal log of -8.
    const Row rows[] = {
        // A cube-root exponent: the real root of a base >= 0, the principal value
        // otherwise.
        {R"({"^": [{"n": 8}, {"q": [1, 3]}]})", 2, 0},
        {R"({"^": [{"n": 8}, {"q": [-1, 3]}]})", 0.5, 0},
        {R"({"^": [{"n": -8}, {"q": [1, 3]}]})", 1, 1.732050807568877},
        {R"({"^": [{"n": 0}, {"q": [-1, 3]}]})", kInf, 0},
        {R"({"^": [{"n": 8}, {"q": [2, 6]}]})", 2, 0},  // not the cube-root path: pow
        {R"({"^": [{"n": -8}, {"n": 2}]})", 64, 0},
        {R"({"^": [{"n": -8}, {"n": 0.5}]})", 1.7319121124709863e-16, 2.82842712474619},
        {R"({"^": [{"n": 0}, {"n": -0.5}]})", kInf, 0},
        {R"({"^": [{"n": 0}, {"n": 0.5}]})", 0, 0},
        {R"({"^": [{"s": "x"}, {"n": 2}]})", 9, 0},
        // log of a power: x log b, finite where b^x overflows.
        {R"({"f": "log", "a": [{"^": [{"n": 1e200}, {"n": 3}]}]})", 1381.5510557964276, 0},
        {R"({"f": "log", "a": [{"^": [{"n": -2}, {"n": 3}]}]})", 2.0794415416798357,
         3.141592653589793},
    };
    check_values(std::begin(rows), std::end(rows), {{"x", 3.0}});
}

TEST(EvalComplex, CubeRootExponentIsNotEvaluated) {
    // The Quotient is recognised by its node, so its own value never matters;
    // a base that fails still fails.
    std::expected<ComplexValue, std::string> z =
        eval_complex(*tree(R"({"^": [{"s": "y"}, {"q": [1, 3]}]})"), {});
    // error() may be called just when there is no value, so this check has to stop the test first.
    ASSERT_FALSE(z.has_value());
    EXPECT_EQ(z.error(), "no value for y");
}

TEST(EvalComplex, Functions) {
    // asin(2) and acos(2) have opposite imaginary parts, so that they add up to pi/2. expm1(1e-10)
    // keeps digits that exp(x) - 1 would lose next to 1. The second argument -1 of LambertW picks
    // the lower branch: -3.577 times e^-3.577 is about -0.1. An imaginary part of 9e-13 beside 0.5
    // is dropped, while the refusals below show 2e-12 to be too large. In the last row the extra
    // argument has no value, so sin must leave it unevaluated.
    const Row rows[] = {
        {R"({"f": "sin", "a": [{"n": 0.5}]})", 0.479425538604203, 0},
        {R"({"f": "cos", "a": [{"c": [1, 1]}]})", 0.8337300251311491, -0.9888977057628651},
        {R"({"f": "tan", "a": [{"n": 0.5}]})", 0.5463024898437905, 0},
        {R"({"f": "tan", "a": [{"c": [1, 1]}]})", 0.2717525853195117, 1.0839233273386946},
        {R"({"f": "asin", "a": [{"n": 2}]})", 1.5707963267948966, -1.3169578969248168},
        {R"({"f": "asin", "a": [{"n": 0.5}]})", 0.5235987755982989, 0},
        {R"({"f": "acos", "a": [{"n": 2}]})", 0, 1.3169578969248168},
        {R"({"f": "atan", "a": [{"n": 1}]})", 0.7853981633974483, 0},
        {R"({"f": "exp", "a": [{"n": 1}]})", 2.718281828459045, 0},
        {R"({"f": "exp", "a": [{"n": 1000}]})", kInf, 0},
        {R"({"f": "expm1", "a": [{"n": 1e-10}]})", 1.00000000005e-10, 0},
        {R"({"f": "expm1", "a": [{"c": [1, 2]}]})", -2.1312043837568133, 2.4717266720048188},
        {R"({"f": "log", "a": [{"n": -1}]})", 0, 3.141592653589793},
        {R"({"f": "log", "a": [{"n": 0}]})", -kInf, 0},
        {R"({"f": "log1p", "a": [{"n": 1e-10}]})", 9.999999999500001e-11, 0},
        {R"({"f": "log1p", "a": [{"n": -2}]})", 0, 3.141592653589793},
        {R"({"f": "log1p", "a": [{"n": -1}]})", -kInf, 0},
        {R"({"f": "Abs", "a": [{"c": [3, -4]}]})", 5, 0},
        {R"({"f": "Abs", "a": [{"n": -2}]})", 2, 0},
        {R"({"f": "sinh", "a": [{"n": 1}]})", 1.1752011936438014, 0},
        {R"({"f": "cosh", "a": [{"n": 1}]})", 1.5430806348152437, 0},
        {R"({"f": "tanh", "a": [{"n": 1}]})", 0.7615941559557649, 0},
        {R"({"f": "LambertW", "a": [{"n": 1}]})", 0.5671432904097838, 0},
        {R"({"f": "LambertW", "a": [{"n": -0.1}, {"n": -1}]})", -3.577152063957297, 0},
        {R"({"f": "LambertW", "a": [{"c": [2, 1e-13]}]})", 0.8526055020137254, 0},
        {R"({"f": "LambertW", "a": [{"c": [0.5, 9e-13]}]})", 0.35173371124919584, 0},
        {R"({"f": "sin", "a": [{"n": 0.5}, {"s": "unused"}]})", 0.479425538604203, 0},
    };
    check_values(std::begin(rows), std::end(rows), {});
}

TEST(EvalComplex, Refusals) {
    struct Refusal {
        const char* json;
        const char* message;
    };
    // Operands are evaluated from left to right and the first failure is the one reported: a
    // before b in the sum, the atan before b in the product, the base before the exponent.
    // LambertW has separate messages for a complex argument, for NaN (0/0 here), for x below -1/e,
    // about -0.368, and for the lower branch outside its range, as with 0.5.
    const Refusal rows[] = {
        {R"({"s": "y"})", "no value for y"},
        {R"({"+": [{"n": 1}, {"s": "a"}, {"s": "b"}]})", "no value for a"},
        {R"({"*": [{"f": "atan", "a": [{"c": [0, 1]}]}, {"s": "b"}]})", "complex atan"},
        {R"({"^": [{"s": "b"}, {"s": "c"}]})", "no value for b"},
        {R"({"^": [{"n": 2}, {"s": "c"}]})", "no value for c"},
        {R"({"f": "log", "a": [{"^": [{"n": 2}, {"s": "c"}]}]})", "no value for c"},
        {R"({"f": "sinh", "a": [{"c": [1, 1]}]})", "complex sinh"},
        {R"({"f": "cosh", "a": [{"c": [1, 1]}]})", "complex cosh"},
        {R"({"f": "tanh", "a": [{"c": [1, 1]}]})", "complex tanh"},
        {R"({"f": "sin", "a": []})", "sin has no argument"},
        {R"({"f": "log", "a": []})", "log has no argument"},
        {R"({"f": "LambertW", "a": [{"c": [2, 1e-11]}]})", "LambertW of a complex number"},
        {R"({"f": "LambertW", "a": [{"c": [0.5, 2e-12]}]})", "LambertW of a complex number"},
        {R"({"f": "LambertW", "a": [{"n": -1}]})", "LambertW below -1/e has no real value"},
        {R"({"f": "LambertW", "a": [{"n": 0.5}, {"n": -1}]})",
         "the lower branch of LambertW is real only for -1/e <= x < 0"},
        {R"({"f": "LambertW", "a": [{"q": [0, 0]}]})", "LambertW of NaN"},
        // An imaginary part that is NaN is not negligible: W of (2, NaN) is no
        // real value (the sum's imaginary part is inf - inf).
        {R"({"f": "LambertW", "a": [{"+": [{"n": 2},
            {"*": [{"c": [0, 1]}, {"n": 1e300}, {"n": 1e300}]},
            {"*": [{"c": [0, -1]}, {"n": 1e300}, {"n": 1e300}]}]}]})",
         "LambertW of a complex number"},
        // A NaN real part does not hide a plainly complex value.
        {R"({"f": "LambertW", "a": [{"+": [{"q": [0, 0]}, {"c": [0, 1]}]}]})",
         "LambertW of a complex number"},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.json);
        // No symbol has a value here, so a name is refused as soon as it is evaluated.
        std::expected<ComplexValue, std::string> z = eval_complex(*tree(row.json), {});
        ASSERT_FALSE(z.has_value());
        EXPECT_EQ(z.error(), row.message);
    }
}

TEST(EvalComplex, SymbolsAreLookedUpByExactName) {
    const SymbolValues values = {{"Q", 2.0}, {"q", 5.0}, {"T\u00e9", 7.0}};
    EXPECT_EQ(eval_complex(*tree(R"({"s": "Q"})"), values)->re, 2.0);
    EXPECT_EQ(eval_complex(*tree(R"({"s": "q"})"), values)->re, 5.0);
    // Inside the raw string the escape reaches the JSON reader, while in the table above the C++
    // compiler translates it; both must produce the same name.
    EXPECT_EQ(eval_complex(*tree(R"({"s": "T\u00e9"})"), values)->re, 7.0);
    // A space counts as part of the name, so "Q " does not find Q.
    EXPECT_FALSE(eval_complex(*tree(R"({"s": "Q "})"), values).has_value());
}

}  // namespace
}  // namespace ko::expr
