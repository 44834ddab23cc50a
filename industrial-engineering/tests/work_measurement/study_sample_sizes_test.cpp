// Study sample sizes: worked examples, the count rounded up past 64 bits, and
// the refusals in their order.
#include "procedures/work_measurement/study_sample_sizes.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;

Expect counts(ko::py::RuntimeValue sample_size, double exact, double z) {
    return ok(D({{S("sample_size"), sample_size}, {S("exact"), F(exact)}, {S("z"), F(z)}}));
}

TEST(WorkSamplingSampleSize, CountsAndRefusals) {
    const auto run = [](double p, double h, double c) {
        return [=] { return ie_work_sampling_sample_size(F(p), F(h), F(c)); };
    };
    check_rows({
        {"worked example", run(0.2, 0.05, 0.95), counts(I(246), 245.853364524, 1.95996398454)},
        {"0.1, 0.02, 0.9", run(0.1, 0.02, 0.9), counts(I(609), 608.747277171, 1.64485362695)},
        // About 9.6e19: past 64 bits, the count is a big int, the ceiling of the
        // count itself.
        {"p 0.5 at accuracy 1e-10", run(0.5, 1e-10, 0.95),
         counts(BIG("96036470517353148960"), 9.60364705174e+19, 1.95996398454)},
        // 2.77e-324, nearer the smallest double than 0.
        {"a proportion whose exact count is the smallest double", run(5e-324, 0.9, 0.5),
         counts(I(1), 5e-324, 0.674489750196)},
        {"proportion 1.2", run(1.2, 0.05, 0.95),
         refused("proportion must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"proportion 0 before a bad accuracy", run(0.0, 2.0, 0.95),
         refused("proportion must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"accuracy 1", run(0.2, 1.0, 0.95),
         refused("accuracy must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"confidence 1", run(0.2, 0.05, 1.0),
         refused("confidence must lie strictly between 0 and 1 (write 95% or 0.95)")},
    });
}

// Squares and products of the inputs that leave the normal range of a double,
// against an 80-digit evaluation: answered where the count is a double, out of
// range where it is past the largest.
TEST(StudySampleSizes, StepsPastTheFloatRange) {
    check_rows({
        {"work sampling: h * h = 1e-320, subnormal",
         [] { return ie_work_sampling_sample_size(F(1e-300), F(1e-160), F(0.95)); },
         // The count's own ceiling, not the whole double nearest it.
         counts(BIG("384145882069412595837"), 3.84145882069e20, 1.95996398454)},
        {"time study: z * sd past the largest double",
         [] { return ie_time_study_sample_size(F(1e308), F(1e308), F(0.05), F(0.95)); },
         counts(I(1537), 1536.58352828, 1.95996398454)},
        {"time study: a subnormal mean and deviation",
         [] { return ie_time_study_sample_size(F(1e-310), F(1e-311), F(0.05), F(0.95)); },
         counts(I(16), 15.3658352828, 1.95996398454)},
        // 1 - c rounds to 1: z is c sqrt(pi/2), not 0.
        {"time study: confidence 1e-300",
         [] { return ie_time_study_sample_size(F(1e-300), F(0.5), F(0.05), F(1e-300)); },
         counts(I(158), 157.079632679, 1.25331413732e-300)},
        {"work sampling: confidence 1e-300, an exact count of 1e-598",
         [] { return ie_work_sampling_sample_size(F(0.2), F(0.05), F(1e-300)); },
         counts(I(1), 0.0, 1.25331413732e-300)},
    });
    // h * h underflows to 0.0, and the count, 6.1e339 and 9.6e315, is past
    // the largest double.
    EXPECT_TRUE(left_the_float_range(ie_work_sampling_sample_size(F(0.2), F(1e-170), F(0.95))));
    EXPECT_TRUE(left_the_float_range(ie_work_sampling_sample_size(F(0.5), F(1e-158), F(0.95))));
    EXPECT_TRUE(
        left_the_float_range(ie_time_study_sample_size(F(1e-300), F(1e300), F(0.05), F(0.95))));
}

// The z of a two-sided confidence across its decades, with the count it gives
// at p 0.2 and accuracy 0.05, against a 50-digit sqrt(2) erfinv(c): small
// levels, where 1 - (1 - c)/2 keeps too few digits of c, and levels near 1,
// where it keeps too few of the tail (the largest double below 1 rounds it
// to 1 itself).
TEST(StudySampleSizes, TheZOfEveryConfidenceKeepsItsDigits) {
    const struct {
        double confidence;
        long long sample_size;
        double exact, z;
    } rows[] = {
        {1.2e-16, 1, 1.44764589477e-30, 1.50397696478e-16},
        {1e-15, 1, 1.00530964915e-28, 1.25331413732e-15},
        {3e-13, 1, 9.04778684234e-24, 3.75994241195e-13},
        {1e-10, 1, 1.00530964915e-18, 1.25331413732e-10},
        {4e-08, 1, 1.60849543864e-13, 5.01325654926e-8},
        {1e-05, 1, 1.0053096492e-8, 1.25331413735e-5},
        {0.00025, 1, 6.2831855128e-6, 0.000313328539456},
        {0.001, 1, 0.000100531017553, 0.00125331446543},
        {0.01, 1, 0.0100536229062, 0.0125334695081},
        {0.3, 10, 9.50219915728, 0.385320466408},
        {0.95, 246, 245.853364524, 1.95996398454},
        {0.999999, 1532, 1531.40012652, 4.89163847569},
        {0.9999999999, 2677, 2676.57319699, 6.46695107473},
        {0.9999999999999999, 4401, 4400.84814155, 8.29236107581},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.confidence);
        EXPECT_TRUE(matches(ie_work_sampling_sample_size(F(0.2), F(0.05), F(row.confidence)),
                            counts(I(row.sample_size), row.exact, row.z)));
        // (z 0.4 / (0.05 x 1))^2 is the same 64 z^2.
        EXPECT_TRUE(matches(ie_time_study_sample_size(F(1.0), F(0.4), F(0.05), F(row.confidence)),
                            counts(I(row.sample_size), row.exact, row.z)));
    }
}

TEST(WorkSamplingSampleSize, ProportionOneHalfNeedsTheMost) {
    const RuntimeResult half = ie_work_sampling_sample_size(F(0.5), F(0.05), F(0.95));
    EXPECT_TRUE(matches(half, counts(I(385), 384.145882069, 1.95996398454)));
    EXPECT_TRUE(matches(ie_work_sampling_sample_size(F(0.4), F(0.05), F(0.95)),
                        counts(I(369), 368.780046787, 1.95996398454)));
}

TEST(TimeStudySampleSize, CountsAndRefusals) {
    const auto run = [](double mean, double sd, double h, double c) {
        return [=] { return ie_time_study_sample_size(F(mean), F(sd), F(h), F(c)); };
    };
    check_rows({
        {"worked example", run(3, 0.5, 0.05, 0.95), counts(I(43), 42.6828757855, 1.95996398454)},
        {"12, 2.2, 0.1, 0.99", run(12, 2.2, 0.1, 0.99),
         counts(I(23), 22.3006246868, 2.57582930355)},
        {"accuracy 1.5", run(3, 0.5, 1.5, 0.95),
         refused("accuracy must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"sd 0 before a bad accuracy", run(3, 0.0, 1.5, 2.0), refused("sd must be positive")},
        {"mean 0", run(0, 0.5, 0.05, 0.95), refused("mean must be positive")},
        // exact underflows to a subnormal, then to 0 before its ceiling is
        // taken: positive work still needs one observation.
        {"an exact count of 1.4e-320", run(1, 3e-162, 0.05, 0.95),
         counts(I(1), 1.383e-320, 1.95996398454)},
        {"an exact count that underflows to 0", run(1, 1e-170, 0.05, 0.95),
         counts(I(1), 0.0, 1.95996398454)},
        {"confidence 0", run(3, 0.5, 0.05, 0.0),
         refused("confidence must lie strictly between 0 and 1 (write 95% or 0.95)")},
    });
}

TEST(TimeStudySampleSize, ACountIsTheCeilingOfItsTypedValue) {
    // The typed sd makes the count 100.000000000000075...: 101 observations.
    EXPECT_TRUE(matches(ie_time_study_sample_size(F(1.0), F(0.5102134569246541), F(0.1), F(0.95)),
                        counts(I(101), 100.0, 1.95996398454)));
    // z = 1.95996398454005... for 95 %: 0.2 x 0.8 x (z / 0.05)^2 = 245.85..., 246.
    EXPECT_TRUE(matches(ie_work_sampling_sample_size(F(0.2), F(0.05), F(0.95)),
                        counts(I(246), 245.853364524, 1.95996398454)));
}

}  // namespace
}  // namespace ie::procedures
