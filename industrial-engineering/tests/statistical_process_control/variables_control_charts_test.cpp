// Variables control charts: the worked examples to the last digit with the
// factors of the tables, the refusals in input order, and the steps charged.
#include "procedures/statistical_process_control/variables_control_charts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// The limits are grand_mean ± A3 × mean_sd for the means, and B3 × mean_sd and B4 × mean_sd for
// the S chart. With size 5 and mean_sd 0.9, 1.427 × 0.9 = 1.2843 gives 51.2843 and 48.7157, and
// 2.089 × 0.9 gives 1.8801. The factors are expected in the answer too, so a wrong factor shows
// apart from wrong arithmetic.
TEST(XbarSLimits, WorkedExamples) {
    const struct {
        const char* what;
        // Inputs are held as runtime values, not doubles, so that a row can choose int or float
        // for each one: the last row pairs an int mean with a float size of 5.0 and wants the same
        // answer as the first.
        RuntimeValue grand_mean, mean_sd, subgroup_size;
        RuntimeValue want;
    } rows[] = {
        {"subgroups of 5: the S chart's lower limit is the float 0.0", F(50), F(0.9), I(5),
         D({{S("xbar_ucl"), F(51.2843)},
            {S("xbar_lcl"), F(48.7157)},
            {S("center"), F(50.0)},
            {S("s_ucl"), F(1.8801)},
            {S("s_lcl"), F(0.0)},
            {S("A3"), F(1.427)},
            {S("B3"), F(0.0)},
            {S("B4"), F(2.089)}})},
        {"subgroups of 10, the last row", F(10), F(1), I(10),
         D({{S("xbar_ucl"), F(10.975)},
            {S("xbar_lcl"), F(9.025)},
            {S("center"), F(10.0)},
            {S("s_ucl"), F(1.716)},
            {S("s_lcl"), F(0.284)},
            {S("A3"), F(0.975)},
            {S("B3"), F(0.284)},
            {S("B4"), F(1.716)}})},
        // Through the engine an integer input arrives as an int already.
        {"an int grand mean, a whole float size", I(50), F(0.9), F(5.0),
         D({{S("xbar_ucl"), F(51.2843)},
            {S("xbar_lcl"), F(48.7157)},
            {S("center"), F(50.0)},
            {S("s_ucl"), F(1.8801)},
            {S("s_lcl"), F(0.0)},
            {S("A3"), F(1.427)},
            {S("B3"), F(0.0)},
            {S("B4"), F(2.089)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_xbar_s_limits(row.grand_mean, row.mean_sd, row.subgroup_size),
                            ok(row.want)));
    }
}

// The same scheme with ranges: grand_mean ± A2 × mean_range, then D3 and D4 times mean_range. For
// size 7 and a range of 2, 0.419 × 2 = 0.838 gives 50.838 and 49.162, while 0.076 × 2 = 0.152 and
// 1.924 × 2 = 3.848 bound the ranges. That row is the only one here with a nonzero D3, so it alone
// checks the lower range limit's product.
TEST(XbarRLimits, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue grand_mean, mean_range, subgroup_size;
        RuntimeValue want;
    } rows[] = {
        {"subgroups of 5", F(50), F(2), I(5),
         D({{S("xbar_ucl"), F(51.154)},
            {S("xbar_lcl"), F(48.846)},
            {S("center"), F(50.0)},
            {S("r_ucl"), F(4.228)},
            {S("r_lcl"), F(0.0)},
            {S("A2"), F(0.577)},
            {S("D3"), F(0.0)},
            {S("D4"), F(2.114)}})},
        {"subgroups of 2, the first row", F(10), F(1), I(2),
         D({{S("xbar_ucl"), F(11.88)},
            {S("xbar_lcl"), F(8.12)},
            {S("center"), F(10.0)},
            {S("r_ucl"), F(3.267)},
            {S("r_lcl"), F(0.0)},
            {S("A2"), F(1.88)},
            {S("D3"), F(0.0)},
            {S("D4"), F(3.267)}})},
        {"subgroups of 3: D4 as published", F(0), F(1), I(3),
         D({{S("xbar_ucl"), F(1.023)},
            {S("xbar_lcl"), F(-1.023)},
            {S("center"), F(0.0)},
            {S("r_ucl"), F(2.574)},
            {S("r_lcl"), F(0.0)},
            {S("A2"), F(1.023)},
            {S("D3"), F(0.0)},
            {S("D4"), F(2.574)}})},
        {"an int grand mean gives a float centre", I(50), F(2), I(7),
         D({{S("xbar_ucl"), F(50.838)},
            {S("xbar_lcl"), F(49.162)},
            {S("center"), F(50.0)},
            {S("r_ucl"), F(3.848)},
            {S("r_lcl"), F(0.152)},
            {S("A2"), F(0.419)},
            {S("D3"), F(0.076)},
            {S("D4"), F(1.924)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_xbar_r_limits(row.grand_mean, row.mean_range, row.subgroup_size),
                            ok(row.want)));
    }
}

// Sigma is mean_range / d2 and the natural tolerance is six sigma: 2 / 2.326 = 0.859845227859, and
// six times that is 5.15907136715.
TEST(SigmaFromRange, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue mean_range, subgroup_size;
        RuntimeValue want;
    } rows[] = {
        {"subgroups of 5", F(2), I(5),
         D({{S("sigma"), F(0.859845227859)},
            {S("d2"), F(2.326)},
            {S("natural_tolerance"), F(5.15907136715)}})},
        {"subgroups of 4", F(0.35), I(4),
         D({{S("sigma"), F(0.16998542982)},
            {S("d2"), F(2.059)},
            {S("natural_tolerance"), F(1.01991257892)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_sigma_from_range(row.mean_range, row.subgroup_size), ok(row.want)));
    }
}

// An R-bar so small that sigma is subnormal: the natural tolerance, six times
// larger, from R-bar itself (a sigma of 0.0 once gave a tolerance of 0.0);
// against an 80-digit evaluation.
TEST(SigmaFromRange, ASubnormalSigma) {
    // In the first row the range is one unit of the smallest subnormal. Divided by 2.326 it is
    // about 0.43 units, which rounds to 0.0, but 6 / 2.326 is about 2.58 units, which rounds to 3,
    // or 1.5e-323. In the second row six times the rounded sigma would give 5.318e-320 instead of
    // 5.319e-320.
    const struct {
        double mean_range;
        std::int64_t n;
        double sigma, d2, tolerance;
    } rows[] = {
        {std::numeric_limits<double>::denorm_min(), 5, 0.0, 2.326, 1.5e-323},
        {1e-320, 2, 8.864e-321, 1.128, 5.319e-320},
        {1e-310, 10, 3.24886289799e-311, 3.078, 1.94931773879e-310},
    };
    for (const auto& row : rows) {
        // These rows carry no description, so the two inputs identify a failing one.
        SCOPED_TRACE(::testing::Message() << row.mean_range << " " << row.n);
        EXPECT_TRUE(matches(ie_sigma_from_range(F(row.mean_range), I(row.n)),
                            ok(D({{S("sigma"), F(row.sigma)},
                                  {S("d2"), F(row.d2)},
                                  {S("natural_tolerance"), F(row.tolerance)}}))));
    }
}

// Only the row with range 0 and size 1 breaks two rules at once; its message must name mean_range,
// which pins the order of the checks. The other rows each have a single bad input.
TEST(VariablesControlCharts, RefusalsInInputOrder) {
    const struct {
        const char* what;
        // The row stores the result itself, since the three procedures take different inputs. All
        // calls therefore run while the table is built, before the loop sets any trace.
        ko::py::RuntimeResult got;
        const char* message;
    } rows[] = {
        {"S: a bool grand mean", ie_xbar_s_limits(B(false), F(0.9), I(5)),
         "grand_mean must be a finite number"},
        {"S: s-bar 0", ie_xbar_s_limits(F(50), F(0), I(5)), "mean_sd must be positive"},
        {"S: half a subgroup", ie_xbar_s_limits(F(50), F(0.9), F(5.5)),
         "subgroup_size must be a whole number"},
        {"S: subgroups of 11", ie_xbar_s_limits(F(50), F(0.9), I(11)),
         "subgroup_size must be at most 10"},
        {"R: the range before the size", ie_xbar_r_limits(F(50), F(0), I(1)),
         "mean_range must be positive"},
        {"R: subgroups of 1", ie_xbar_r_limits(F(50), F(2), I(1)),
         "subgroup_size must be at least 2"},
        {"R: an infinite grand mean",
         ie_xbar_r_limits(F(std::numeric_limits<double>::infinity()), F(2), I(5)),
         "grand_mean must be a finite number"},
        {"sigma: a negative range", ie_sigma_from_range(F(-2), I(5)),
         "mean_range must be positive"},
        {"sigma: subgroups of 11", ie_sigma_from_range(F(2), I(11)),
         "subgroup_size must be at most 10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, err(ExceptionKind::Value, row.message)));
    }
}

// The step counter is cumulative, so each cost is the difference between two readings. Arguments
// are built between those readings, yet the expected sums have no term for them. Splitting a sum
// by kind of charge shows which part a changed procedure must update.
TEST(VariablesControlCharts, ChargesEveryOperator) {
    std::uint64_t before = ko::py::step_counter();
    // A refusal would end the test here, so the count below is always that of a complete answer.
    ASSERT_TRUE(ie_xbar_s_limits(F(50), F(0.9), I(5)));
    // Three comparisons of the checks, six operators, six finished floats
    // (the zeros s_lcl and B3 are finished without one).
    EXPECT_EQ(ko::py::step_counter() - before, 3u + 6u + 6u);

    // Taken afresh, or the second difference would also hold the 15 steps of the first call and
    // come to 23 instead of 8.
    before = ko::py::step_counter();
    ASSERT_TRUE(ie_sigma_from_range(F(2), I(5)));
    // Three comparisons of the checks, two operators, three finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 3u + 2u + 3u);
}

}  // namespace
}  // namespace ie::procedures
