// Single sampling plans: the worked examples to the last digit, refusals in
// their order, a sum carried above 1, and sample sizes whose binomial
// coefficients leave the double range.
#include "procedures/statistical_process_control/acceptance_sampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "procedures/val_list.h"
#include "py/step_budget.h"
#include "pyfmt/format_sig.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

RuntimeValue plan(double accept, double aoq, double ati, double reject) {
    return D({{S("probability_accept"), F(accept)},
              {S("aoq"), F(aoq)},
              {S("ati"), F(ati)},
              {S("probability_reject"), F(reject)}});
}

TEST(AcceptanceSampling, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue n, c, p, N;
        RuntimeValue want;
    } rows[] = {
        {"50, 1 at 2% of 2000", I(50), I(1), F(0.02), I(2000),
         plan(0.735771394462, 0.014347542192, 565.2457808, 0.264228605538)},
        {"89, 2 at 1% of 10000", I(89), I(2), F(0.01), I(10000),
         plan(0.939689918314, 0.00931326678041, 686.733219594, 0.0603100816864)},
        {"the lot is the sample", I(1), I(0), F(0.5), I(1), plan(0.5, 0.0, 1.0, 0.5)},
        // The sixteen terms add up to 1.0000000000000002; the rejection is the
        // one term above c, 0.1^16, not 1 - 1.0.
        {"a sum above 1 is 1.0", I(16), I(15), F(0.1), I(100), plan(1.0, 0.084, 16.0, 1e-16)},
        // 1 - Pa would keep only the bits Pa's rounding leaves: the terms above c
        // give the rejection (and the inspection it adds) to the last digit.
        {"50, 7 at 2%: Pa near 1", I(50), I(7), F(0.02), I(2000),
         plan(0.999993505923, 0.0194998733655, 50.0126634502, 6.49407704252e-06)},
        {"a lot far larger than the sample", I(89), I(2), F(0.001), I(1000000000000),
         plan(0.999893517541, 0.000999893517452, 106482547.661, 0.000106482458671)},
        {"2000, 1500 at 1/2: Pa 1 - 2.5e-116", I(2000), I(1500), F(0.5), I(2000),
         plan(1.0, 0.0, 2000.0, 2.45243889197e-116)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_acceptance_sampling(row.n, row.c, row.p, row.N), ok(row.want)));
    }
}

TEST(AcceptanceSampling, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue n, c, p, N;
        const char* message;
    } rows[] = {
        {"c 60 of 50", I(50), I(60), F(0.02), I(2000),
         "the acceptance number must be below the sample size"},
        {"c equal to n", I(50), I(50), F(0.02), I(2000),
         "the acceptance number must be below the sample size"},
        {"lot 40 of 50", I(50), I(1), F(0.02), I(40),
         "the lot must be at least as large as the sample"},
        {"n 2001", I(2001), I(1), F(0.02), I(4000), "sample_size must be at most 2000"},
        {"n 0", I(0), I(-1), F(2.0), I(0), "sample_size must be at least 1"},
        {"c -1", I(50), I(-1), F(2.0), I(0), "acceptance_number must be at least 0"},
        {"p 0", I(50), I(1), F(0.0), I(0),
         "fraction_defective must lie strictly between 0 and 1 (write 95% or 0.95)"},
        {"p 1", I(50), I(1), I(1), I(2000),
         "fraction_defective must lie strictly between 0 and 1 (write 95% or 0.95)"},
        {"p a str", I(50), I(1), S("0.02"), I(2000), "fraction_defective must be a finite number"},
        {"N 0.5", I(50), I(1), F(0.02), F(0.5), "lot_size must be a whole number"},
        {"N 0", I(50), I(1), F(0.02), I(0), "lot_size must be at least 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_acceptance_sampling(row.n, row.c, row.p, row.N),
                            err(ExceptionKind::Value, row.message)));
    }
}

// comb(1030, 500) and comb(2000, 230) are the first coefficients past the
// double range; the values are exact rational sums rounded to 12 digits.
TEST(AcceptanceSampling, CoefficientsPastTheDoubleRange) {
    const struct {
        int n, c;
        double p;
        const char* want;
    } rows[] = {
        {1030, 499, 0.5, "0.167042371917"},  // every term a double's
        {1030, 500, 0.5, "0.1831056089"},
        {2000, 229, 0.2, "1.35415145337e-24"},  // every term a double's
        {2000, 230, 0.2, "2.62033996876e-24"},
        {2000, 1500, 0.5, "1"},  // 1 - 2.5e-116
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.n) + " " + std::to_string(row.c));
        const Val Pa = acceptance_terms(row.c, row.n, row.p);
        ASSERT_TRUE(Pa.ok());
        EXPECT_EQ(ko::pyfmt::format_sig(Pa.value().as_float(), 12), row.want);
    }
    // The body answers with it: no term is refused.
    const ko::py::RuntimeResult answer = ie_acceptance_sampling(I(2000), I(1500), F(0.5), I(2000));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(matches(item(*answer, S("probability_accept")).result(), ok(F(1.0))));
}

TEST(AcceptanceSampling, ChargesEveryOperator) {
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_acceptance_sampling(I(50), I(1), F(0.02), I(2000)));
    // Four bounds of the counts, two of the fraction, c < n, n <= N; c + 1;
    // per term two products, 1.0 - p, n - j and the sum; min; the aoq's four,
    // 1 - Pa once, for the ati's three and the rejection; four floats.
    EXPECT_EQ(ko::py::step_counter() - before,
              4u + 2u + 2u + 1u + 2u * 5u + 1u + 4u + 1u + 3u + 4u);
}

}  // namespace
}  // namespace ie::procedures
