// MTBF confidence bounds: the worked examples to the last digit, the bounds of
// a long test (where the plain Poisson sum would put every bound at 2T/1490.27,
// the lower ones above the point estimate), confidences near 0 and 1 and total
// times near the largest double, and the refusals in input order.
#include "procedures/reliability/mtbf_confidence.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "procedures/reliability/chi_square.h"
#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

RuntimeValue bounds(double mtbf, double lower_one, double lower_two, double upper_two) {
    return D({{S("mtbf"), F(mtbf)},
              {S("lower_one_sided"), F(lower_one)},
              {S("lower_two_sided"), F(lower_two)},
              {S("upper_two_sided"), F(upper_two)}});
}

TEST(MtbfConfidence, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue T, r, C, test;
        RuntimeValue want;
    } rows[] = {
        {"time-terminated, 4 failures", F(10000.0), I(4), F(0.9), S("time"),
         bounds(2500.0, 1251.00243043, 1092.47601615, 7318.93826782)},
        {"failure-terminated, 2 failures", F(5000.0), I(2), F(0.95), S("failure"),
         bounds(2500.0, 1053.99300098, 897.401296022, 20643.3049554)},
        {"one failure at 0.5", F(100.0), I(1), F(0.5), S("time"),
         bounds(100.0, 59.5824347378, 37.1383486794, 347.605949678)},
        // Independent values (an 80-digit Poisson sum and bisection); the lower
        // bounds stay below the point estimate.
        {"a million hours, 1000 failures", F(1e6), I(1000), F(0.9), S("time"),
         bounds(1000.0, 959.918995974, 949.123990801, 1054.22973643)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_mtbf_confidence(row.T, row.r, row.C, row.test), ok(row.want)));
    }
}

// Confidences near 0 and near 1 put a quantile where one tail is tiny, and a
// total time near the largest double overflows 2T: every bound still to the
// last digit, against an independent 60-digit inversion of the distribution.
TEST(MtbfConfidence, SmallTailsAndLongTests) {
    const struct {
        const char* what;
        double T;
        int r;
        double C;
        const char* test;
        RuntimeValue want;
    } rows[] = {
        {"confidence 1e-300", 10000.0, 4, 1e-300, "time",
         bounds(2500.0, 3.83851949637e+63, 2140.91095565, 2723.26649365)},
        {"confidence 1e-12", 10000.0, 4, 1e-12, "failure",
         bounds(2500.0, 4516009.64897, 2723.26649365, 2723.26649365)},
        {"confidence 1e-6, one failure", 10000.0, 1, 1e-6, "failure",
         bounds(10000.0, 9999995000.0, 14426.9295952, 14426.9712226)},
        {"confidence 1e-20, 1000 failures", 10000.0, 1000, 1e-20, "time",
         bounds(10.0, 13.5953241382, 9.99333757767, 10.0033342471)},
        {"confidence 1e-300, 10000 failures", 10000.0, 10000, 1e-300, "time",
         bounds(1.0, 1.48400919208, 0.99993333758, 1.00003333425)},
        {"confidence 1 - 1e-10", 10000.0, 4, 0.9999999999, "time",
         bounds(2500.0, 293.394438604, 286.82222783, 1697043.22744)},
        {"confidence 1 - 1e-12, 50 failures", 10000.0, 50, 0.999999999999, "time",
         bounds(200.0, 84.4652446881, 83.6291186128, 677.907053722)},
        // 1 - alpha / 2 is exactly 1.0 here; the tail alpha / 2 is not.
        {"the greatest confidence below 1", 10000.0, 1, 0.9999999999999999, "failure",
         bounds(10000.0, 272.206611488, 267.165748313, 1.80143985095e+20)},
        {"the greatest confidence, 10000 failures", 10000.0, 10000, 0.9999999999999999, "failure",
         bounds(1.0, 0.922235125592, 0.921492155326, 1.0877596248)},
        {"2T past the largest double", 1e308, 4, 0.9, "time",
         bounds(2.5e+307, 1.25100243043e+307, 1.09247601615e+307, 7.31893826782e+307)},
        {"the largest total time", DBL_MAX, 4, 0.9, "time",
         bounds(4.49423283716e+307, 2.24891848088e+307, 1.96393663424e+307, 1.31572050785e+308)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_mtbf_confidence(F(row.T), I(row.r), F(row.C), S(row.test)), ok(row.want)));
    }
}

TEST(MtbfConfidence, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue T, r, C, test;
        const char* message;
    } rows[] = {
        {"time 0 before failures 0", F(0.0), I(0), F(0.9), S("time"),
         "total_time must be positive"},
        {"failures 0", F(1.0), I(0), F(0.9), S("time"), "failures must be at least 1"},
        {"failures 10001", F(1.0), I(10001), F(0.9), S("time"), "failures must be at most 10000"},
        {"failures 1.5", F(1.0), F(1.5), F(0.9), S("time"), "failures must be a whole number"},
        {"confidence 1.9", F(1.0), I(4), F(1.9), S("time"),
         "confidence must lie strictly between 0 and 1 (write 95% or 0.95)"},
        {"confidence a bool", F(1.0), I(4), B(true), S("time"),
         "confidence must be a finite number"},
        {"test compared by its bytes", F(1.0), I(4), F(0.9), S("Time"),
         "test is 'time' (time-terminated) or 'failure' (failure-terminated)"},
        {"test None", F(1.0), I(4), F(0.9), N(),
         "test is 'time' (time-terminated) or 'failure' (failure-terminated)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_mtbf_confidence(row.T, row.r, row.C, row.test),
                            err(ExceptionKind::Value, row.message)));
    }
}

std::uint64_t steps_of_cdf(double x, int k) {
    const std::uint64_t before = ko::py::step_counter();
    EXPECT_TRUE(chi_square_cdf(x, k).ok());
    return ko::py::step_counter() - before;
}

TEST(MtbfConfidence, ChargesEveryOperator) {
    // x/2, the first term's sum, three a later term, 1.0 - total: 3k.
    EXPECT_EQ(steps_of_cdf(10.0, 5), 15u);
    // The large-x road charges the same per term, plus h/m and the products
    // that bring in the root's powers (m = 2: one at the end).
    EXPECT_EQ(steps_of_cdf(1500.0, 5), 15u + 1u + 1u);

    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_mtbf_confidence(F(100.0), I(1), F(0.5), S("time")));
    // Five steps of checks, two for the degrees of freedom, alpha, mtbf, ten
    // for the bounds around their quantiles, four finished floats; the rest
    // are the three quantiles' doublings and halvings, 6 (k = 2) or 3 (k = 1)
    // steps an evaluation of the distribution, and their comparisons.
    EXPECT_EQ(ko::py::step_counter() - before, 1696u);
}

}  // namespace
}  // namespace ie::procedures
