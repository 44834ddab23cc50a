// Defect rates and yield: the worked examples to the last digit, the refusals
// in input order, and the steps one computation charges.
#include "procedures/statistical_process_control/defect_rates.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "py/list_value.h"
#include "pybuiltins/subscript.h"
#include "py/step_budget.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();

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
    std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_dpmo_sigma_level(F(21), F(500), F(2)));
    // Three validators, two operators for dpo, its two bounds, five operators
    // of the outputs, five finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 3u + 2u + 2u + 5u + 5u);
    // In the far tail the sigma level negates the quantile of DPO (no step)
    // in place of taking the quantile of 1 - DPO.
    before = ko::py::step_counter();
    ASSERT_TRUE(ie_dpmo_sigma_level(F(21), F(500), F(8)));
    EXPECT_EQ(ko::py::step_counter() - before, 3u + 2u + 2u + 4u + 5u);
}

// Where 1 - DPO keeps too few of DPO's digits (and past 1e-16 leaves exactly
// 1), the sigma level comes from the quantile of DPO itself: exact to 12
// digits against a 40-digit reference.
TEST(DpmoSigmaLevel, FarTailKeepsItsDigits) {
    const struct {
        const char* what;
        RuntimeValue defects, units, opportunities;
        double sigma;
    } rows[] = {
        {"DPO 1e-18", F(1), F(1e9), F(1e9), 10.2572903488},
        {"DPO 1e-16", F(1), F(1e16), F(1), 9.72208221613},
        {"DPO 1e-300", F(1), F(1e150), F(1e150), 38.5470962994},
        {"DPO 0.021, the quantile of 1 - DPO", F(21), F(500), F(2), 3.53352014925},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ko::py::RuntimeResult r = ie_dpmo_sigma_level(row.defects, row.units, row.opportunities);
        ASSERT_TRUE(r);
        const ko::py::RuntimeResult sigma = ko::pybuiltins::get_item(*r, S("sigma_level"));
        ASSERT_TRUE(sigma);
        EXPECT_TRUE(same_double(sigma->as_float(), row.sigma));
    }
}

RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<RuntimeValue> items;
    for (const double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

// Counts at the float limits against an 80-digit evaluation: a count of
// opportunities past the largest double once made the DPO 0.0 and refused it
// as outside (0, 1); a DPO below the normal range lost the digits of the DPMO
// and the sigma level, which the far tail gives here to the last digit.
TEST(DpmoSigmaLevel, AtTheFloatLimits) {
    const struct {
        double defects, units, opportunities;
        std::vector<double> want;  // dpmo, dpu, dpo, yield, sigma_level
    } rows[] = {
        {21.0, 500.0, DBL_MAX, {2.33632755143e-304, 0.042, 2.33632755143e-310, 1.0, 39.1405386207}},
        {21.0, 1e+308, 1e+300, {0.0, 2.1e-307, 0.0, 1.0, 54.2644213383}},
        {1e+308, 1e+308, 8.0, {125000.0, 1.0, 0.125, 0.875, 2.65034938038}},
        {1e-300, 500.0, 1e+300, {0.0, 2e-303, 0.0, 1.0, 54.0905662143}},
        {DENORM_MIN, 500.0, 8.0, {1.235e-321, 0.0, 0.0, 1.0, 40.1822733146}},
        {1e-310, 500.0, 8.0, {2.5e-308, 2e-313, 2.5e-314, 1.0, 39.3824842235}},
        {1e-320, 500.0, 8.0, {2.49997e-318, 2e-323, 5e-324, 1.0, 39.9850985927}},
        {DENORM_MIN, DBL_MAX, DBL_MAX, {0.0, 0.0, 0.0, 1.0, 67.2099851897}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.defects << " " << row.units << " " << row.opportunities);
        EXPECT_TRUE(matches(ie_dpmo_sigma_level(F(row.defects), F(row.units), F(row.opportunities)),
                            ok(D({{S("dpmo"), F(row.want[0])},
                                  {S("dpu"), F(row.want[1])},
                                  {S("dpo"), F(row.want[2])},
                                  {S("yield"), F(row.want[3])},
                                  {S("sigma_level"), F(row.want[4])}}))));
    }
    // Units and opportunities whose product underflows: a DPO past 1, not a
    // division by zero.
    for (const double defects : {21.0, 1e-300})
        EXPECT_TRUE(matches(ie_dpmo_sigma_level(F(defects), F(1e-300), F(1e-300)),
                            err(ExceptionKind::Value,
                                "defects per opportunity must lie strictly between 0 and 1")));
}

TEST(RolledThroughputYield, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue yields;
        RuntimeValue want;
    } rows[] = {
        {"four steps", floats({0.95, 0.98, 0.9, 0.99}),
         D({{S("rty"), F(0.829521)},
            {S("normalized_yield"), F(0.954348172614)},
            {S("total_dpu"), F(0.186906853216)}})},
        {"two steps", floats({0.92, 0.97}),
         D({{S("rty"), F(0.8924)},
            {S("normalized_yield"), F(0.94466925429)},
            {S("total_dpu"), F(0.113840816424)}})},
        // -log(1.0) is -0.0; the answer is 0.0.
        {"a perfect step", floats({1.0}),
         D({{S("rty"), F(1.0)}, {S("normalized_yield"), F(1.0)}, {S("total_dpu"), F(0.0)}})},
        {"an int yield", L({I(1), F(0.5)}),
         D({{S("rty"), F(0.5)},
            {S("normalized_yield"), F(0.707106781187)},
            {S("total_dpu"), F(0.69314718056)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_rolled_throughput_yield(row.yields), ok(row.want)));
    }
}

TEST(RolledThroughputYield, Refusals) {
    const struct {
        const char* what;
        RuntimeValue yields;
        ko::py::testing::Expect want;
    } rows[] = {
        {"a yield above 1", floats({0.95, 1.2}),
         err(ExceptionKind::Value, "every yield must lie in (0, 1]")},
        {"a zero yield", floats({0.95, 0.0}),
         err(ExceptionKind::Value, "every yield must lie in (0, 1]")},
        {"no steps", L({}), err(ExceptionKind::Value, "yields needs at least 1 values")},
        {"an infinite yield before one above 1", floats({1.2, inf}),
         err(ExceptionKind::Value, "yields must be a finite number")},
        {"201 steps", ko::py::new_list_value(std::vector<RuntimeValue>(201, F(0.99))),
         err(ExceptionKind::Value, "yields takes at most 200 values")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_rolled_throughput_yield(row.yields), row.want));
    }
}

// A product of yields below the normal range, taken as a sum of logarithms
// against an 80-digit evaluation: it once ended as "math domain error" (the
// product 0.0) or lost the digits of the normalized yield and the DPU.
TEST(RolledThroughputYield, AProductBelowTheNormalRange) {
    const struct {
        const char* what;
        RuntimeValue yields;
        std::vector<double> want;  // rty, normalized_yield, total_dpu
    } rows[] = {
        {"200 steps of 0.01",
         ko::py::new_list_value(std::vector<RuntimeValue>(200, F(0.01))),
         {0.0, 0.01, 921.034037198}},
        {"four of 1e-300",
         testing::floats({1e-300, 1e-300, 1e-300, 1e-300}),
         {0.0, 1e-300, 2763.10211159}},
        {"four near 1e-300",
         testing::floats({9.5e-301, 9.8e-301, 9e-301, 9.9e-301}),
         {0.0, 9.54348172614e-301, 2763.28901845}},
        {"a subnormal product",
         testing::floats({DENORM_MIN, 0.98, 0.9, 0.99}),
         {5e-324, 1.4411928842e-81, 744.57568548}},
        {"four of the smallest double",
         testing::floats({DENORM_MIN, DENORM_MIN, DENORM_MIN, DENORM_MIN}),
         {0.0, 5e-324, 2977.76028769}},
        {"a product of 1e-320", testing::floats({1e-160, 1e-160}), {1e-320, 1e-160, 736.827229758}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_rolled_throughput_yield(row.yields),
                            ok(D({{S("rty"), F(row.want[0])},
                                  {S("normalized_yield"), F(row.want[1])},
                                  {S("total_dpu"), F(row.want[2])}}))));
    }
}

TEST(RolledThroughputYield, ChargesEveryOperator) {
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_rolled_throughput_yield(floats({0.95, 0.98, 0.9, 0.99})));
    // The list's two length bounds, two bounds per yield, a product per
    // yield, the exponent's division, the + 0.0, three finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 2u + 8u + 4u + 1u + 1u + 3u);
}

}  // namespace
}  // namespace ie::procedures
