// The maths module and the normal distribution charge no work steps: they keep
// answering, and the counter stays put, once the budget is used up.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "py/step_budget.h"
#include "pymath/math_module.h"
#include "pymath/normal_dist_value.h"
#include "support/value_builders.h"

namespace ko::pymath {
namespace {

using namespace ko::py::testing;

struct SpentBudget {
    SpentBudget() { py::set_step_limit(py::step_counter()); }
    ~SpentBudget() {
        py::set_step_limit(std::numeric_limits<std::uint64_t>::max());
        py::clear_step_exhausted();
    }
};

TEST(MathAndNormalDist, AnswerWithTheBudgetSpentAndChargeNothing) {
    SpentBudget spent;
    const std::uint64_t before = py::step_counter();
    // Among them the exact paths: a Fraction's floor, a big int's logarithm and
    // a binomial coefficient built from big-integer products.
    EXPECT_TRUE(matches(invoke_math("floor", FR(-7, 2)), ok(I(-4))));
    EXPECT_TRUE(matches(invoke_math("log2", POW2(2000)), ok(F(2000.0))));
    EXPECT_TRUE(matches(invoke_math("gamma", F(5.0)), ok(F(24.0))));
    EXPECT_TRUE(matches(math_comb(I(100), I(50)), ok(BIG("100891344545564193334812497256"))));
    EXPECT_TRUE(matches(math_hypot(I(3), I(4)), ok(F(5.0))));
    EXPECT_TRUE(matches(invoke_normal_dist("inv_cdf", F(0.5)), ok(F(0.0))));
    EXPECT_TRUE(matches(invoke_normal_dist("cdf", I(0)), ok(F(0.5))));
    EXPECT_EQ(py::step_counter(), before);
    EXPECT_FALSE(py::step_exhausted());
}

}  // namespace
}  // namespace ko::pymath
