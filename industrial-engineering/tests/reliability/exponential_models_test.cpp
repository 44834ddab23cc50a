// Exponential lives and availability: the worked examples to the last digit,
// the refusals in input order, and the steps each family charges.
#include "procedures/reliability/exponential_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

struct Row {
    const char* what;
    RuntimeResult got;
    RuntimeValue want;
};

struct Refusal {
    const char* what;
    RuntimeResult got;
    const char* message;
};

void expect_rows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, ok(row.want)));
    }
}

void expect_refusals(std::initializer_list<Refusal> rows) {
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, err(ExceptionKind::Value, row.message)));
    }
}

const double inf = std::numeric_limits<double>::infinity();

TEST(ExponentialReliability, WorkedExamples) {
    expect_rows({
        {"0.0002 per hour over 1000 hours", ie_exponential_reliability(F(0.0002), I(1000)),
         D({{S("reliability"), F(0.818730753078)},
            {S("unreliability"), F(0.181269246922)},
            {S("mtbf"), F(5000.0)},
            {S("hazard_rate"), F(0.0002)}})},
        {"time 0: the unreliability is 0.0, not -0.0",
         ie_exponential_reliability(F(0.0002), F(0.0)),
         D({{S("reliability"), F(1.0)},
            {S("unreliability"), F(0.0)},
            {S("mtbf"), F(5000.0)},
            {S("hazard_rate"), F(0.0002)}})},
        // 1 - R would give 1.00008890058e-12.
        {"a tiny unreliability keeps its digits", ie_exponential_reliability(F(1e-12), F(1.0)),
         D({{S("reliability"), F(0.999999999999)},
            {S("unreliability"), F(9.99999999999e-13)},
            {S("mtbf"), F(1e12)},
            {S("hazard_rate"), F(1e-12)}})},
    });
}

TEST(ExponentialReliability, RefusalsInInputOrder) {
    expect_refusals({
        {"rate 0", ie_exponential_reliability(F(0.0), F(-1.0)), "failure_rate must be positive"},
        {"rate infinite", ie_exponential_reliability(F(inf), F(1.0)),
         "failure_rate must be a finite number"},
        {"time negative", ie_exponential_reliability(F(0.1), F(-1.0)), "time must not be negative"},
        {"time a bool", ie_exponential_reliability(F(0.1), B(true)),
         "time must be a finite number"},
    });
}

TEST(SystemFailureRate, WorkedExamples) {
    expect_rows({
        {"three components over 1000 hours",
         ie_system_failure_rate(L({F(0.0001), F(0.0002), F(5e-05)}), I(1000)),
         D({{S("system_failure_rate"), F(0.00035)},
            {S("mtbf"), F(2857.14285714)},
            {S("reliability"), F(0.704688089719)}})},
        {"no time: no reliability at all, not None",
         ie_system_failure_rate(L({F(0.0001), F(0.0002), F(5e-05)}), N()),
         D({{S("system_failure_rate"), F(0.00035)}, {S("mtbf"), F(2857.14285714)}})},
        {"one rate, time 0", ie_system_failure_rate(L({F(0.5)}), F(0.0)),
         D({{S("system_failure_rate"), F(0.5)}, {S("mtbf"), F(2.0)}, {S("reliability"), F(1.0)}})},
    });
}

TEST(SystemFailureRate, RefusalsInInputOrder) {
    expect_refusals({
        {"a rate of 0", ie_system_failure_rate(L({F(0.0001), F(0.0), F(5e-05)}), I(1000)),
         "every value of failure_rates must be positive"},
        {"no rates", ie_system_failure_rate(L({}), I(1000)),
         "failure_rates needs at least 1 values"},
        {"not a list", ie_system_failure_rate(F(0.1), I(1000)),
         "failure_rates needs at least 1 values"},
        {"a non-finite rate before a negative one",
         ie_system_failure_rate(L({F(-1.0), F(inf)}), F(-1.0)),
         "failure_rates must be a finite number"},
        {"the rates before the time", ie_system_failure_rate(L({F(-1.0)}), F(-1.0)),
         "every value of failure_rates must be positive"},
        {"time -1", ie_system_failure_rate(L({F(0.0001), F(0.0002)}), I(-1)),
         "time must not be negative"},
        {"time a str", ie_system_failure_rate(L({F(0.0001)}), S("1000")),
         "time must be a finite number"},
    });
}

TEST(StandbyRedundancy, WorkedExamples) {
    expect_rows({
        {"two units", ie_standby_redundancy(F(0.001), I(1000), I(2)),
         D({{S("reliability"), F(0.735758882343)}, {S("mttf"), F(2000.0)}})},
        {"one unit: exp(-1), the series never runs", ie_standby_redundancy(F(0.001), I(1000), I(1)),
         D({{S("reliability"), F(0.367879441171)}, {S("mttf"), F(1000.0)}})},
        {"three units", ie_standby_redundancy(F(0.001), I(1000), I(3)),
         D({{S("reliability"), F(0.919698602929)}, {S("mttf"), F(3000.0)}})},
        {"four units", ie_standby_redundancy(F(0.002), I(500), I(4)),
         D({{S("reliability"), F(0.981011843124)}, {S("mttf"), F(2000.0)}})},
        {"a whole float count", ie_standby_redundancy(F(0.001), I(1000), F(2.0)),
         D({{S("reliability"), F(0.735758882343)}, {S("mttf"), F(2000.0)}})},
    });
}

TEST(StandbyRedundancy, RefusalsInInputOrder) {
    expect_refusals({
        {"rate before units", ie_standby_redundancy(F(-1.0), F(1.0), I(0)),
         "failure_rate must be positive"},
        {"time before units", ie_standby_redundancy(F(1.0), F(-1.0), I(0)),
         "time must not be negative"},
        {"units 0", ie_standby_redundancy(F(1.0), F(1.0), I(0)), "units must be at least 1"},
        {"units 201", ie_standby_redundancy(F(1.0), F(1.0), I(201)), "units must be at most 200"},
        {"units 2.5", ie_standby_redundancy(F(1.0), F(1.0), F(2.5)),
         "units must be a whole number"},
    });
}

TEST(ParallelMttf, WorkedExamples) {
    expect_rows({
        {"two components", ie_parallel_mttf(F(0.001), I(2)),
         D({{S("mttf"), F(1500.0)},
            {S("single_mttf"), F(1000.0)},
            {S("improvement_factor"), F(1.5)}})},
        {"three components", ie_parallel_mttf(F(0.01), I(3)),
         D({{S("mttf"), F(183.333333333)},
            {S("single_mttf"), F(100.0)},
            {S("improvement_factor"), F(1.83333333333)}})},
        {"one component", ie_parallel_mttf(F(0.01), I(1)),
         D({{S("mttf"), F(100.0)},
            {S("single_mttf"), F(100.0)},
            {S("improvement_factor"), F(1.0)}})},
    });
}

TEST(ParallelMttf, RefusalsInInputOrder) {
    expect_refusals({
        {"rate before n", ie_parallel_mttf(S("0.1"), I(0)), "failure_rate must be a finite number"},
        {"n 0", ie_parallel_mttf(F(0.1), I(0)), "n must be at least 1"},
        {"n 1001", ie_parallel_mttf(F(0.1), I(1001)), "n must be at most 1000"},
        {"n NaN", ie_parallel_mttf(F(0.1), F(std::nan(""))), "n must be a whole number"},
    });
}

TEST(Availability, WorkedExamples) {
    expect_rows({
        {"500 and 20 over 8760 hours", ie_availability(I(500), I(20), F(8760.0)),
         D({{S("availability"), F(0.961538461538)},
            {S("unavailability"), F(0.0384615384615)},
            {S("downtime_per_year"), F(336.923076923)},
            {S("failure_rate"), F(0.002)},
            {S("repair_rate"), F(0.05)}})},
        {"1000 and 10 over 8000 hours", ie_availability(I(1000), I(10), I(8000)),
         D({{S("availability"), F(0.990099009901)},
            {S("unavailability"), F(0.00990099009901)},
            {S("downtime_per_year"), F(79.2079207921)},
            {S("failure_rate"), F(0.001)},
            {S("repair_rate"), F(0.1)}})},
    });
}

TEST(Availability, RefusalsInInputOrder) {
    expect_refusals({
        {"mtbf 0 and mttr -1: the first wins", ie_availability(F(0.0), F(-1.0), F(8760.0)),
         "mtbf must be positive"},
        {"mttr infinite", ie_availability(F(1.0), F(inf), F(8760.0)),
         "mttr must be a finite number"},
        {"hours 0", ie_availability(F(1.0), F(1.0), F(0.0)), "hours_per_year must be positive"},
    });
}

TEST(ExponentialModels, ChargeEveryOperator) {
    const struct {
        const char* what;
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
        const std::uint64_t before = ko::py::step_counter();
        ASSERT_TRUE(row.run());
        EXPECT_EQ(ko::py::step_counter() - before, row.steps);
    }
}

}  // namespace
}  // namespace ie::procedures
