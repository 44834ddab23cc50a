// Values with error bounds: the bound of each node kind, the caps at branch
// points, and the sum of terms at a trial value.
#include "expr/eval_with_bound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr_test_support.h"

namespace ko::expr {
namespace {

using testing::same_double;
using testing::tree;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double U = 0x1p-52;

struct Row {
    const char* json;
    double re;
    double im;
    double bound;
};

TEST(EvalWithBound, Bounds) {
    const Row rows[] = {
        {R"({"n": 0})", 0, 0, 0},
        {R"({"n": -2})", -2, 0, 2 * U},
        {R"({"q": [1, 4]})", 0.25, 0, 0.25 * U},
        {R"({"c": [3, 4]})", 3, 4, 5 * U},
        {R"({"s": "x"})", 2, 0, 2 * U},
        {R"({"+": []})", 0, 0, 0},
        // The leaves' u + u, plus u·(1 + 1).
        {R"({"+": [{"n": 1}, {"n": -1}]})", 0, 0, 4 * U},
        {R"({"*": []})", 1, 0, U},
        // The zero factor contributes its bound 0 times 5.
        {R"({"*": [{"n": 0}, {"n": 5}]})", 0, 0, 0},
        // Relative errors u + u of the factors, plus u.
        {R"({"*": [{"n": 3}, {"n": 4}]})", 12, 0, 36 * U},
        // A negative power of a base that may be zero.
        {R"({"^": [{"s": "zero"}, {"n": -1}]})", kInf, 0, kInf},
        // 0.5·u + 0.5·(u·ln 2 + 2u/2)
        {R"({"^": [{"s": "x"}, {"n": -1}]})", 0.5, 0, 2.989994008561975e-16},
        // A zero base with a bound: pow(e_b, max(x, 0)) on top of |y|·u.
        {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 2}]})", 0, 0, 7.888609052210118e-31},
        // A NaN base (a negative complex power of a zero that may be anything)
        // to the power 0 is 1 exactly: only |y|·u, no zero-base term.
        {R"({"^": [{"^": [{"+": [{"n": 1}, {"n": -1}]}, {"c": [-0.5, 1]}]}, {"n": 0}]})", 1, 0, U},
        // No cube-root path here: the power is complex_pow's.
        {R"({"^": [{"n": 8}, {"q": [1, 3]}]})", 2, 0, 8.999381301914149e-16},
        // sin: D = 1, so u + 2u·|sin 1|.
        {R"({"f": "sin", "a": [{"n": 1}]})", 0.8414709848078965, 0, 5.957327896801241e-16},
        // At the branch points the derivative is capped by sqrt(2e) and sqrt(2e·e).
        {R"({"f": "asin", "a": [{"n": 1}]})", 1.5707963267948966, 0, 2.1073424953020716e-08},
        {R"({"f": "LambertW", "a": [{"n": -0.36787944117144233}]})", -1, 0, 2.1073424699536227e-08},
    };
    const SymbolValues values = {{"x", 2.0}, {"zero", 0.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        std::expected<BoundedValue, std::string> v = eval_with_bound(*tree(row.json), values);
        ASSERT_TRUE(v.has_value()) << v.error();
        EXPECT_TRUE(same_double(v->value.re, row.re)) << v->value.re;
        EXPECT_TRUE(same_double(v->value.im, row.im)) << v->value.im;
        EXPECT_TRUE(same_double(v->bound, row.bound)) << v->bound << " expected " << row.bound;
    }
}

TEST(EvalWithBound, RefusalsAreThoseOfTheEvaluation) {
    struct Refusal {
        const char* json;
        const char* message;
    };
    const Refusal rows[] = {
        {R"({"s": "y"})", "no value for y"},
        {R"({"*": [{"n": 2}, {"s": "y"}]})", "no value for y"},
        {R"({"^": [{"s": "y"}, {"q": [1, 3]}]})", "no value for y"},
        {R"({"f": "atan", "a": [{"c": [0, 1]}]})", "complex atan"},
        {R"({"f": "exp", "a": []})", "exp has no argument"},
        {R"({"f": "LambertW", "a": [{"n": -1}]})", "LambertW below -1/e has no real value"},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.json);
        std::expected<BoundedValue, std::string> v = eval_with_bound(*tree(row.json), {});
        ASSERT_FALSE(v.has_value());
        EXPECT_EQ(v.error(), row.message);
    }
}

TEST(SumTermsAt, SetsTheTrialValueInACopy) {
    const std::vector<PackExprPtr> terms = {tree(R"({"s": "x"})"), tree(R"({"n": -3})")};
    const SymbolValues values = {{"x", 100.0}};
    std::optional<std::pair<double, double>> sum = sum_terms_at(terms, values, "x", 5.0);
    ASSERT_TRUE(sum.has_value());
    EXPECT_TRUE(same_double(sum->first, 2.0));
    EXPECT_TRUE(same_double(sum->second, 8 * U));
    EXPECT_EQ(values.at("x"), 100.0);

    // An added name.
    sum = sum_terms_at(terms, {}, "x", -1.0);
    ASSERT_TRUE(sum.has_value());
    EXPECT_TRUE(same_double(sum->first, -4.0));

    sum = sum_terms_at({}, values, "x", 5.0);
    ASSERT_TRUE(sum.has_value());
    EXPECT_TRUE(same_double(sum->first, 0.0));
    EXPECT_TRUE(same_double(sum->second, 0.0));
}

TEST(SumTermsAt, NothingForUnusableTerms) {
    const char* unusable[] = {
        R"({"s": "y"})",                           // refused
        R"({"c": [1, 1e-300]})",                   // not exactly real
        R"({"*": [{"n": 1e300}, {"n": 1e300}]})",  // not finite
        R"({"^": [{"s": "x"}, {"n": 0.5}]})",      // complex at x < 0
    };
    for (const char* json : unusable) {
        SCOPED_TRACE(json);
        const std::vector<PackExprPtr> terms = {tree(R"({"n": 1})"), tree(json)};
        EXPECT_FALSE(sum_terms_at(terms, {}, "x", -4.0).has_value());
    }
}

}  // namespace
}  // namespace ko::expr
