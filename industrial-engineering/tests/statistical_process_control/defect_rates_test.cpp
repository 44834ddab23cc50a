// Defect rates and yield: the worked examples to the last digit, the refusals
// in input order, and the steps one computation charges.
#include "procedures/statistical_process_control/defect_rates.h"

#include <gtest/gtest.h>

#include <limits>

#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(DpmoSigmaLevel, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue defects, units, opportunities;
        RuntimeValue want;
    } rows[] = {
        {"21 in 500 units of 8", F(21), F(500), F(8),
         D({{S("dpmo"), F(5250.0)},
            {S("dpu"), F(0.042)},
            {S("dpo"), F(0.00525)},
            {S("yield"), F(0.99475)},
            {S("sigma_level"), F(4.05891305037)}})},
        {"3 in 1000 units of 10", F(3), F(1000), F(10),
         D({{S("dpmo"), F(300.0)},
            {S("dpu"), F(0.003)},
            {S("dpo"), F(0.0003)},
            {S("yield"), F(0.9997)},
            {S("sigma_level"), F(4.93161440362)}})},
        {"six sigma: 3.4 per million", F(34), F(1000000), F(10),
         D({{S("dpmo"), F(3.4)},
            {S("dpu"), F(3.4e-05)},
            {S("dpo"), F(3.4e-06)},
            {S("yield"), F(0.9999966)},
            {S("sigma_level"), F(5.99985447003)}})},
        {"ints, and a fractional defect count", I(21), I(500), I(8),
         D({{S("dpmo"), F(5250.0)},
            {S("dpu"), F(0.042)},
            {S("dpo"), F(0.00525)},
            {S("yield"), F(0.99475)},
            {S("sigma_level"), F(4.05891305037)}})},
        {"half a defect", F(0.5), F(100), F(1),
         D({{S("dpmo"), F(5000.0)},
            {S("dpu"), F(0.005)},
            {S("dpo"), F(0.005)},
            {S("yield"), F(0.995)},
            {S("sigma_level"), F(4.07582930355)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_dpmo_sigma_level(row.defects, row.units, row.opportunities), ok(row.want)));
    }
}

TEST(DpmoSigmaLevel, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue defects, units, opportunities;
        const char* message;
    } rows[] = {
        {"negative defects before zero units", F(-1), F(0), F(8), "defects must not be negative"},
        {"a bool", B(true), F(500), F(8), "defects must be a finite number"},
        {"zero units", F(21), F(0), F(8), "units must be positive"},
        {"infinite opportunities", F(21), F(500), F(inf), "opportunities must be a finite number"},
        {"no defects", F(0), F(500), F(8),
         "defects per opportunity must lie strictly between 0 and 1"},
        {"a defect in every opportunity", F(4000), F(500), F(8),
         "defects per opportunity must lie strictly between 0 and 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_dpmo_sigma_level(row.defects, row.units, row.opportunities),
                            err(ExceptionKind::Value, row.message)));
    }
}

TEST(DpmoSigmaLevel, ChargesEveryOperator) {
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_dpmo_sigma_level(F(21), F(500), F(8)));
    // Three validators, two operators for dpo, its two bounds, five operators
    // of the outputs, five finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 3u + 2u + 2u + 5u + 5u);
}

}  // namespace
}  // namespace ie::procedures
