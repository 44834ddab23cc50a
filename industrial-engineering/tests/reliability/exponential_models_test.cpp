// Exponential lives and availability: the worked examples to the last digit,
// the refusals in input order, and the steps each family charges.
#include "procedures/reliability/exponential_models.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "py/step_budget.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// Stands for a rate or repair time that has the right type and sign and so can fail on finiteness
// alone.
const double inf = std::numeric_limits<double>::infinity();
// About 4.94e-324, the smallest positive double. It passes a check for a positive value, yet its
// reciprocal, about 2.02e323, is past the largest double (about 1.80e308), so a rate or mean life
// computed as a quotient over it overflows.
const double DENORM_MIN = std::numeric_limits<double>::denorm_min();

// The model is R = exp(-rate x time) with mtbf = 1 / rate: exp(-0.0002 x 1000) = exp(-0.2) =
// 0.818730753078, and 1 / 0.0002 = 5000. The hazard rate is the failure rate handed back, since an
// exponential life does not age. Expected values are written to twelve significant digits.
TEST(ExponentialReliability, WorkedExamples) {
    // Doubles just below 1 lie about 1.1e-16 apart, so an unreliability of 1e-12 taken as 1 - R
    // keeps only about four digits. It has to be computed from the exponent itself, and that road
    // must still give a plain zero at time 0.
    check_rows({
        {"0.0002 per hour over 1000 hours",
         [] { return ie_exponential_reliability(F(0.0002), I(1000)); },
         ok(D({{S("reliability"), F(0.818730753078)},
               {S("unreliability"), F(0.181269246922)},
               {S("mtbf"), F(5000.0)},
               {S("hazard_rate"), F(0.0002)}}))},
        {"time 0: the unreliability is 0.0, not -0.0",
         [] { return ie_exponential_reliability(F(0.0002), F(0.0)); },
         ok(D({{S("reliability"), F(1.0)},
               {S("unreliability"), F(0.0)},
               {S("mtbf"), F(5000.0)},
               {S("hazard_rate"), F(0.0002)}}))},
        // 1 - R would give 1.00008890058e-12.
        {"a tiny unreliability keeps its digits",
         [] { return ie_exponential_reliability(F(1e-12), F(1.0)); },
         ok(D({{S("reliability"), F(0.999999999999)},
               {S("unreliability"), F(9.99999999999e-13)},
               {S("mtbf"), F(1e12)},
               {S("hazard_rate"), F(1e-12)}}))},
    });
}

// The first row breaks both inputs, and the message must name the rate, which pins the order of
// the checks. The later rows break one input at a time.
TEST(ExponentialReliability, RefusalsInInputOrder) {
    // Zero is refused for the rate, which is divided into 1, but accepted for the time. A bool
    // does not pass as the number 1; it gets the same message as a non-finite value.
    check_rows({
        {"rate 0", [] { return ie_exponential_reliability(F(0.0), F(-1.0)); },
         refused("failure_rate must be positive")},
        {"rate infinite", [] { return ie_exponential_reliability(F(inf), F(1.0)); },
         refused("failure_rate must be a finite number")},
        {"time negative", [] { return ie_exponential_reliability(F(0.1), F(-1.0)); },
         refused("time must not be negative")},
        {"time a bool", [] { return ie_exponential_reliability(F(0.1), B(true)); },
         refused("time must be a finite number")},
    });
}

// A series system fails with its first component, so the rates add: 0.0001 + 0.0002 + 0.00005 =
// 0.00035. From that sum come mtbf = 1 / 0.00035 = 2857.14 and, over 1000 hours, exp(-0.35) =
// 0.704688.
TEST(SystemFailureRate, WorkedExamples) {
    check_rows({
        {"three components over 1000 hours",
         [] {
             return ie_system_failure_rate(L({F(0.0001), F(0.0002), F(5e-05)}), I(1000));
         },
         ok(D({{S("system_failure_rate"), F(0.00035)},
               {S("mtbf"), F(2857.14285714)},
               {S("reliability"), F(0.704688089719)}}))},
        {"no time: no reliability at all, not None",
         [] {
             // None means the time was left out, and the result then has two keys instead of
             // three. A time of 0 is a real time and does give a reliability, 1.0, as the next row
             // shows.
             return ie_system_failure_rate(L({F(0.0001), F(0.0002), F(5e-05)}), N());
         },
         ok(D({{S("system_failure_rate"), F(0.00035)}, {S("mtbf"), F(2857.14285714)}}))},
        {"one rate, time 0", [] { return ie_system_failure_rate(L({F(0.5)}), F(0.0)); },
         ok(D({{S("system_failure_rate"), F(0.5)},
               {S("mtbf"), F(2.0)},
               {S("reliability"), F(1.0)}}))},
    });
}

// The order pinned here is the length of the list, then the finiteness of its values, then their
// signs, then the time. An empty list and an argument that is no list share one message.
TEST(SystemFailureRate, RefusalsInInputOrder) {
    check_rows({
        {"a rate of 0",
         [] {
             // The sum of these rates would still be positive, 0.00015, so checking the total
             // alone would let the zero through. Each rate has to be tested by itself.
             return ie_system_failure_rate(L({F(0.0001), F(0.0), F(5e-05)}), I(1000));
         },
         refused("every value of failure_rates must be positive")},
        {"no rates", [] { return ie_system_failure_rate(L({}), I(1000)); },
         refused("failure_rates needs at least 1 values")},
        {"not a list", [] { return ie_system_failure_rate(F(0.1), I(1000)); },
         refused("failure_rates needs at least 1 values")},
        {"a non-finite rate before a negative one",
         [] {
             // The negative rate comes first in the list, yet the infinite one decides the
             // message: finiteness is settled for the whole list before a sign is looked at. The
             // negative time is a third fault and goes unreported.
             return ie_system_failure_rate(L({F(-1.0), F(inf)}), F(-1.0));
         },
         refused("failure_rates must be a finite number")},
        {"the rates before the time", [] { return ie_system_failure_rate(L({F(-1.0)}), F(-1.0)); },
         refused("every value of failure_rates must be positive")},
        {"time -1",
         [] {
             // Both rates are valid here, so the time's own check is what refuses the call.
             return ie_system_failure_rate(L({F(0.0001), F(0.0002)}), I(-1));
         },
         refused("time must not be negative")},
        {"time a str", [] { return ie_system_failure_rate(L({F(0.0001)}), S("1000")); },
         refused("time must be a finite number")},
    });
}

// With n units the reliability is exp(-lt) times the sum of (lt)^k / k! for k from 0 to n - 1, and
// mttf = n / rate. At lt = 1 the sums are 1, 2, 2.5 and 2.6667 for one to four units, which times
// 0.367879 give the first four reliabilities.
TEST(StandbyRedundancy, WorkedExamples) {
    // For 200 units the two factors can leave the double range while their product stays inside
    // it. At lt = 740 exp(-lt) is subnormal and has lost digits; at lt = 1000 it is zero as a
    // double, though the answer, 1.6e-210, is an ordinary number. Multiplying a finished sum by
    // exp(-lt) would fail these rows.
    check_rows({
        {"two units", [] { return ie_standby_redundancy(F(0.001), I(1000), I(2)); },
         ok(D({{S("reliability"), F(0.735758882343)}, {S("mttf"), F(2000.0)}}))},
        {"one unit: exp(-1), the series never runs",
         [] { return ie_standby_redundancy(F(0.001), I(1000), I(1)); },
         ok(D({{S("reliability"), F(0.367879441171)}, {S("mttf"), F(1000.0)}}))},
        {"three units", [] { return ie_standby_redundancy(F(0.001), I(1000), I(3)); },
         ok(D({{S("reliability"), F(0.919698602929)}, {S("mttf"), F(3000.0)}}))},
        {"four units", [] { return ie_standby_redundancy(F(0.002), I(500), I(4)); },
         ok(D({{S("reliability"), F(0.981011843124)}, {S("mttf"), F(2000.0)}}))},
        {"a whole float count", [] { return ie_standby_redundancy(F(0.001), I(1000), F(2.0)); },
         ok(D({{S("reliability"), F(0.735758882343)}, {S("mttf"), F(2000.0)}}))},
        // exp(-lt) below the normal range, and a series past it: the values
        // of a 60-digit sum of the terms.
        {"exp(-lt) below the normal range",
         [] { return ie_standby_redundancy(F(0.01), I(74000), I(200)); },
         ok(D({{S("reliability"), F(1.37745595727e-123)}, {S("mttf"), F(20000.0)}}))},
        {"lt 1000", [] { return ie_standby_redundancy(F(0.01), I(100000), I(200)); },
         ok(D({{S("reliability"), F(1.60654418034e-210)}, {S("mttf"), F(20000.0)}}))},
        {"terms past the float range, a reliability of 2.9e-3920",
         [] { return ie_standby_redundancy(F(0.01), I(1000000), I(200)); },
         ok(D({{S("reliability"), F(0.0)}, {S("mttf"), F(20000.0)}}))},
    });
}

// A grid at the float limits against a 80-digit evaluation of the sum: a
// product lt past the float range gives a reliability of 0.0, and only an mttf
// past the largest double is no answer ({} marks those).
TEST(StandbyRedundancy, AtTheFloatLimits) {
    // Rates and times at opposite extremes can still meet at lt = 1: 1e-300 x 1e300 and 1e300 x
    // 1e-300 must give the same 0.367879441171 and 0.735758882343 as 1 x 1. For DENORM_MIN even
    // one unit's mttf is about 2.02e323, so no time can rescue those rows. With DBL_MAX as the
    // rate, 200 units give 200 / 1.797e308 = 1.11e-306, still a normal double.
    const struct {
        double rate, time;
        std::int64_t units;
        std::vector<double> want;  // reliability, mttf
    } rows[] = {
        {DENORM_MIN, 1e-300, 1, {}},
        {DENORM_MIN, 1e-300, 2, {}},
        {DENORM_MIN, 1e-300, 200, {}},
        {DENORM_MIN, 1.0, 1, {}},
        {DENORM_MIN, 1.0, 2, {}},
        {DENORM_MIN, 1.0, 200, {}},
        {DENORM_MIN, 10000000000.0, 1, {}},
        {DENORM_MIN, 10000000000.0, 2, {}},
        {DENORM_MIN, 10000000000.0, 200, {}},
        {DENORM_MIN, 1e+300, 1, {}},
        {DENORM_MIN, 1e+300, 2, {}},
        {DENORM_MIN, 1e+300, 200, {}},
        {DENORM_MIN, DBL_MAX, 1, {}},
        {DENORM_MIN, DBL_MAX, 2, {}},
        {DENORM_MIN, DBL_MAX, 200, {}},
        {1e-300, 1e-300, 1, {1.0, 1e+300}},
        {1e-300, 1e-300, 2, {1.0, 2e+300}},
        {1e-300, 1e-300, 200, {1.0, 2e+302}},
        {1e-300, 1.0, 1, {1.0, 1e+300}},
        {1e-300, 1.0, 2, {1.0, 2e+300}},
        {1e-300, 1.0, 200, {1.0, 2e+302}},
        {1e-300, 10000000000.0, 1, {1.0, 1e+300}},
        {1e-300, 10000000000.0, 2, {1.0, 2e+300}},
        {1e-300, 10000000000.0, 200, {1.0, 2e+302}},
        {1e-300, 1e+300, 1, {0.367879441171, 1e+300}},
        {1e-300, 1e+300, 2, {0.735758882343, 2e+300}},
        {1e-300, 1e+300, 200, {1.0, 2e+302}},
        {1e-300, DBL_MAX, 1, {0.0, 1e+300}},
        {1e-300, DBL_MAX, 2, {0.0, 2e+300}},
        {1e-300, DBL_MAX, 200, {0.0, 2e+302}},
        {1.0, 1e-300, 1, {1.0, 1.0}},
        {1.0, 1e-300, 2, {1.0, 2.0}},
        {1.0, 1e-300, 200, {1.0, 200.0}},
        {1.0, 1.0, 1, {0.367879441171, 1.0}},
        {1.0, 1.0, 2, {0.735758882343, 2.0}},
        {1.0, 1.0, 200, {1.0, 200.0}},
        {1.0, 10000000000.0, 1, {0.0, 1.0}},
        {1.0, 10000000000.0, 2, {0.0, 2.0}},
        {1.0, 10000000000.0, 200, {0.0, 200.0}},
        {1.0, 1e+300, 1, {0.0, 1.0}},
        {1.0, 1e+300, 2, {0.0, 2.0}},
        {1.0, 1e+300, 200, {0.0, 200.0}},
        {1.0, DBL_MAX, 1, {0.0, 1.0}},
        {1.0, DBL_MAX, 2, {0.0, 2.0}},
        {1.0, DBL_MAX, 200, {0.0, 200.0}},
        {1e+300, 1e-300, 1, {0.367879441171, 1e-300}},
        {1e+300, 1e-300, 2, {0.735758882343, 2e-300}},
        {1e+300, 1e-300, 200, {1.0, 2e-298}},
        {1e+300, 1.0, 1, {0.0, 1e-300}},
        {1e+300, 1.0, 2, {0.0, 2e-300}},
        {1e+300, 1.0, 200, {0.0, 2e-298}},
        {1e+300, 10000000000.0, 1, {0.0, 1e-300}},
        {1e+300, 10000000000.0, 2, {0.0, 2e-300}},
        {1e+300, 10000000000.0, 200, {0.0, 2e-298}},
        {1e+300, 1e+300, 1, {0.0, 1e-300}},
        {1e+300, 1e+300, 2, {0.0, 2e-300}},
        {1e+300, 1e+300, 200, {0.0, 2e-298}},
        {1e+300, DBL_MAX, 1, {0.0, 1e-300}},
        {1e+300, DBL_MAX, 2, {0.0, 2e-300}},
        {1e+300, DBL_MAX, 200, {0.0, 2e-298}},
        {DBL_MAX, 1e-300, 200, {0.0, 1.11253692925e-306}},
        {DBL_MAX, 1.0, 200, {0.0, 1.11253692925e-306}},
        {DBL_MAX, 10000000000.0, 200, {0.0, 1.11253692925e-306}},
        {DBL_MAX, 1e+300, 200, {0.0, 1.11253692925e-306}},
        {DBL_MAX, DBL_MAX, 200, {0.0, 1.11253692925e-306}},
    };
    for (const auto& row : rows) {
        // The rows carry no name, so the three inputs identify a failing one.
        SCOPED_TRACE(::testing::Message() << row.rate << " " << row.time << " " << row.units);
        const RuntimeResult r = ie_standby_redundancy(F(row.rate), F(row.time), I(row.units));
        // This branch must come before the comparison below: want has no elements in these rows,
        // and reading want[0] would be undefined behaviour.
        if (row.want.empty()) {
            EXPECT_TRUE(left_the_float_range(r));
            continue;
        }
        EXPECT_TRUE(
            matches(r, ok(D({{S("reliability"), F(row.want[0])}, {S("mttf"), F(row.want[1])}}))));
    }
}

// The first two rows also pass 0 units, so their messages show that the count is checked last.
TEST(StandbyRedundancy, RefusalsInInputOrder) {
    // Both ends of the range are allowed: 1 and 200 are accepted in the tests above, 0 and 201 are
    // refused here. The count is judged by value, not by type, so 2.5 is refused where 2.0 passes.
    check_rows({
        {"rate before units", [] { return ie_standby_redundancy(F(-1.0), F(1.0), I(0)); },
         refused("failure_rate must be positive")},
        {"time before units", [] { return ie_standby_redundancy(F(1.0), F(-1.0), I(0)); },
         refused("time must not be negative")},
        {"units 0", [] { return ie_standby_redundancy(F(1.0), F(1.0), I(0)); },
         refused("units must be at least 1")},
        {"units 201", [] { return ie_standby_redundancy(F(1.0), F(1.0), I(201)); },
         refused("units must be at most 200")},
        {"units 2.5", [] { return ie_standby_redundancy(F(1.0), F(1.0), F(2.5)); },
         refused("units must be a whole number")},
    });
}

// With every unit running from the start, mttf = (1 / rate) x (1 + 1/2 + ... + 1/n). For three
// units at 0.01 that is 100 x 1.83333 = 183.333. The improvement factor is the harmonic sum
// itself, so it depends on n and not on the rate, and is exactly 1 for one unit.
TEST(ParallelMttf, WorkedExamples) {
    check_rows({
        {"two components", [] { return ie_parallel_mttf(F(0.001), I(2)); },
         ok(D({{S("mttf"), F(1500.0)},
               {S("single_mttf"), F(1000.0)},
               {S("improvement_factor"), F(1.5)}}))},
        {"three components", [] { return ie_parallel_mttf(F(0.01), I(3)); },
         ok(D({{S("mttf"), F(183.333333333)},
               {S("single_mttf"), F(100.0)},
               {S("improvement_factor"), F(1.83333333333)}}))},
        {"one component", [] { return ie_parallel_mttf(F(0.01), I(1)); },
         ok(D({{S("mttf"), F(100.0)},
               {S("single_mttf"), F(100.0)},
               {S("improvement_factor"), F(1.0)}}))},
    });
}

// The first row has a bad rate and a bad n, and the rate is reported. A string that spells a
// number is not converted.
TEST(ParallelMttf, RefusalsInInputOrder) {
    // A NaN count is refused as not whole, whereas a rate that is no number is refused as not
    // finite: the two kinds of input have different checks and messages.
    check_rows({
        {"rate before n", [] { return ie_parallel_mttf(S("0.1"), I(0)); },
         refused("failure_rate must be a finite number")},
        {"n 0", [] { return ie_parallel_mttf(F(0.1), I(0)); }, refused("n must be at least 1")},
        {"n 1001", [] { return ie_parallel_mttf(F(0.1), I(1001)); },
         refused("n must be at most 1000")},
        {"n NaN", [] { return ie_parallel_mttf(F(0.1), F(std::nan(""))); },
         refused("n must be a whole number")},
    });
}

// Availability is mtbf / (mtbf + mttr), so 500 / 520 = 0.961538, and the downtime is 8760 x 20 /
// 520 = 336.923 hours. The two rates are the reciprocals 1 / 500 and 1 / 20.
TEST(Availability, WorkedExamples) {
    check_rows({
        {"500 and 20 over 8760 hours", [] { return ie_availability(I(500), I(20), F(8760.0)); },
         ok(D({{S("availability"), F(0.961538461538)},
               {S("unavailability"), F(0.0384615384615)},
               {S("downtime_per_year"), F(336.923076923)},
               {S("failure_rate"), F(0.002)},
               {S("repair_rate"), F(0.05)}}))},
        {"1000 and 10 over 8000 hours", [] { return ie_availability(I(1000), I(10), I(8000)); },
         ok(D({{S("availability"), F(0.990099009901)},
               {S("unavailability"), F(0.00990099009901)},
               {S("downtime_per_year"), F(79.2079207921)},
               {S("failure_rate"), F(0.001)},
               {S("repair_rate"), F(0.1)}}))},
    });
}

// Times near the largest double overflow a + r and a long repair time h r,
// though the quotients are fractions and hours; values from an independent
// 60-digit evaluation. A failure or repair rate past the largest double is
// refused as out of range.
TEST(Availability, AtTheFloatLimits) {
    // In the first row a + r is infinite, yet the share is 0.5 and the downtime 4380. With a
    // repair time of 1e305 the product h r would be 8.76e308, past the range, though the downtime
    // is just 8760. A subnormal rate such as 1 / DBL_MAX = 5.56e-309 is a valid output; the
    // refusal is for overflow, as in 1 / 1e-310.
    const struct {
        double mtbf, mttr, hours;
        // Empty where the call must leave the float range instead of giving outputs.
        std::vector<double> want;  // the five outputs in order
    } rows[] = {
        {DBL_MAX, DBL_MAX, 8760.0, {0.5, 0.5, 4380.0, 5.56268464627e-309, 5.56268464627e-309}},
        {DBL_MAX,
         1e300,
         8760.0,
         {0.999999994437, 5.56268461532e-9, 4.87291172302e-5, 5.56268464627e-309, 1e-300}},
        {500.0, 1e305, 8760.0, {5e-303, 1.0, 8760.0, 0.002, 1e-305}},
        {1e300, 1e308, 8760.0, {9.9999999e-9, 0.99999999, 8759.9999124, 1e-300, 1e-308}},
        {1e308, 1e308, 1e10, {0.5, 0.5, 5000000000.0, 1e-308, 1e-308}},
        // h r subnormal, the downtime normal.
        {1e-20, 1e-10, 1e-300, {9.999999999e-11, 0.9999999999, 9.999999999e-301, 1e20, 1e10}},
        {DENORM_MIN, 20.0, 8760.0, {}},
        {500.0, 1e-310, 8760.0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.mtbf << " " << row.mttr << " " << row.hours);
        const RuntimeResult r = ie_availability(F(row.mtbf), F(row.mttr), F(row.hours));
        // Skips the comparison for rows without outputs, whose want must not be indexed.
        if (row.want.empty()) {
            EXPECT_TRUE(left_the_float_range(r));
            continue;
        }
        // The indices follow the order in which the rows list their numbers, so a new output has
        // to be added at the same place in both.
        EXPECT_TRUE(matches(r, ok(D({{S("availability"), F(row.want[0])},
                                     {S("unavailability"), F(row.want[1])},
                                     {S("downtime_per_year"), F(row.want[2])},
                                     {S("failure_rate"), F(row.want[3])},
                                     {S("repair_rate"), F(row.want[4])}}))));
    }
}

// The checks run in argument order: with mtbf 0 and mttr -1, mtbf is the one reported. The hours
// must be strictly positive, unlike the time of the reliability functions, where 0 is valid.
TEST(Availability, RefusalsInInputOrder) {
    check_rows({
        {"mtbf 0 and mttr -1: the first wins",
         [] { return ie_availability(F(0.0), F(-1.0), F(8760.0)); },
         refused("mtbf must be positive")},
        {"mttr infinite", [] { return ie_availability(F(1.0), F(inf), F(8760.0)); },
         refused("mttr must be a finite number")},
        {"hours 0", [] { return ie_availability(F(1.0), F(1.0), F(0.0)); },
         refused("hours_per_year must be positive")},
    });
}

// Steps are the runtime's count of work, and the sums are exact: adding or dropping one charged
// operator in a function changes its figure here. Each sum is written in the order its comment
// names the parts, so a mismatch can be traced to one of them.
TEST(ExponentialModels, ChargeEveryOperator) {
    const struct {
        const char* what;
        // A plain function pointer, which a lambda converts to only if it captures nothing; each
        // row therefore builds its inputs inside its own body.
        RuntimeResult (*run)();
        std::uint64_t steps;
    } rows[] = {
        // Two checks, two products and a quotient, four finished floats.
        {"exponential", [] { return ie_exponential_reliability(F(0.0002), I(1000)); }, 2 + 3 + 4},
        // The count's two bounds, three sign checks, mtbf, the time's check, the
        // exponent's product, three finished floats (the float sum charges nothing).
        {"series system",
         [] {
             return ie_system_failure_rate(L({F(0.0001), F(0.0002), F(5e-05)}), I(1000));
         },
         2 + 3 + 1 + 1 + 1 + 3},
        {"series system without a time",
         [] {
             // Three steps fewer than the row above, 8 against 11: without a time its check, the
             // exponent's product and the finished reliability all drop out.
             return ie_system_failure_rate(L({F(0.0001), F(0.0002), F(5e-05)}), N());
         },
         2 + 3 + 1 + 2},
        // Two checks and the count's two bounds, lt, two passes of three, the
        // reliability product, mttf, two finished floats.
        {"standby of three", [] { return ie_standby_redundancy(F(0.001), I(1000), I(3)); },
         2 + 2 + 1 + 6 + 1 + 1 + 2},
        // A check and the count's two bounds, three passes of two, two
        // quotients, three finished floats.
        {"parallel of three", [] { return ie_parallel_mttf(F(0.01), I(3)); }, 1 + 2 + 6 + 2 + 3},
        // Three checks, nine operators, five finished floats.
        {"availability", [] { return ie_availability(I(500), I(20), F(8760.0)); }, 3 + 9 + 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The counter runs on from row to row, so the charge of one call is the difference between
        // two readings. The inputs are built inside that window too, and the expected sums allow
        // no steps for them.
        const std::uint64_t before = ko::py::step_counter();
        // A refused call would stop early and charge a different number of steps, so the test ends
        // here instead of comparing a meaningless count.
        ASSERT_TRUE(row.run());
        // The loops set how these figures grow: standby makes n - 1 passes of three steps, so a
        // fourth unit would raise 15 to 18, while parallel makes n passes of two, so a fourth
        // would raise 14 to 16.
        EXPECT_EQ(ko::py::step_counter() - before, row.steps);
    }
}

}  // namespace
}  // namespace ie::procedures
