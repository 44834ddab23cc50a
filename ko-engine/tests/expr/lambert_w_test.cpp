// The real Lambert W on both branches: values, the branch point, and refusals.
#include "expr/lambert_w.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr_test_support.h"
#include "num/float_kernels.h"

namespace ko::expr {
namespace {

using testing::same_double;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinusOneOverE = -0.36787944117144233;

TEST(LambertW, Values) {
    struct Row {
        double x;
        bool lower;
        double expected;
    };
    const Row rows[] = {
        {1, false, 0.5671432904097838},
        {-0.1, true, -3.577152063957297},
        {-0.1, false, -0.11183255915896297},
        {kMinusOneOverE, false, -1},  // the branch point, on both branches
        {kMinusOneOverE, true, -1},
        {0, false, 0},
        {kInf, false, kInf},
        {0.5, false, 0.35173371124919584},
        {3, false, 1.0499088949640401},  // the logarithmic start from 3 on
        {10, false, 1.7455280027406992},
        {1e300, false, 684.24720862976085},
        {1e308, false, 702.64136203410681},
        {1e-300, false, 1e-300},
        {-1e-300, false, -1e-300},
        {-1e-300, true, -697.32277629546013},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x << (row.lower ? " lower" : " principal"));
        std::expected<double, std::string> w = lambert_w(row.x, row.lower);
        ASSERT_TRUE(w.has_value()) << w.error();
        EXPECT_TRUE(same_double(*w, row.expected)) << *w;
    }
}

TEST(LambertW, SolvesItsEquationNearTheBranchPoint) {
    // Just above -1/e the series gives the start or, closer still, the value.
    for (double offset : {1e-17, 1e-12, 1e-8, 1e-4, 0.01, 0.1}) {
        const double x = kMinusOneOverE + offset;
        for (bool lower : {false, true}) {
            SCOPED_TRACE(::testing::Message() << offset << (lower ? " lower" : " principal"));
            std::expected<double, std::string> w = lambert_w(x, lower);
            ASSERT_TRUE(w.has_value()) << w.error();
            EXPECT_TRUE(lower ? *w <= -1.0 : *w >= -1.0) << *w;
            EXPECT_NEAR(*w * num::exp_kernel(*w), x, 1e-15);
        }
    }
}

TEST(LambertW, Refusals) {
    struct Row {
        double x;
        bool lower;
        const char* message;
    };
    const Row rows[] = {
        {std::nan(""), false, "LambertW of NaN"},
        {std::nan(""), true, "LambertW of NaN"},
        {-1, false, "LambertW below -1/e has no real value"},
        {-1, true, "LambertW below -1/e has no real value"},
        {-0.3679, false, "LambertW below -1/e has no real value"},
        {-kInf, false, "LambertW below -1/e has no real value"},
        {0.5, true, "the lower branch of LambertW is real only for -1/e <= x < 0"},
        {0, true, "the lower branch of LambertW is real only for -1/e <= x < 0"},
        {kInf, true, "the lower branch of LambertW is real only for -1/e <= x < 0"},
        // At the top of the double range w·e^w overflows inside the iteration,
        // which stops, and the residual check refuses what it has.
        {std::numeric_limits<double>::max(), false, "LambertW did not converge"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x << (row.lower ? " lower" : " principal"));
        std::expected<double, std::string> w = lambert_w(row.x, row.lower);
        ASSERT_FALSE(w.has_value()) << *w;
        EXPECT_EQ(w.error(), row.message);
    }
}

TEST(LambertW, RoundingBelowTheBranchPointIsTheBranchPoint) {
    // The double next below -1/e is still within rounding of it.
    const double below = std::nextafter(kMinusOneOverE, -1.0);
    std::expected<double, std::string> w = lambert_w(below, false);
    ASSERT_TRUE(w.has_value());
    EXPECT_TRUE(same_double(*w, -1.0));
}

}  // namespace
}  // namespace ko::expr
