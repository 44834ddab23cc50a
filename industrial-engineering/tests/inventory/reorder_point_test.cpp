// Reorder point and safety stock: worked examples to the last digit, refusals
// in input order, and the steps a small input charges.
#include "procedures/inventory/reorder_point.h"

#include <gtest/gtest.h>

#include <limits>

#include "procedures/inventory/safety_stock.h"
#include "procedures/inventory/safety_stock_variable_lead_time.h"
#include "procedures/test_support.h"
#include "support/body_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using test_support::run_counted;

// A NaN compares false with every number, so a sign test written as a comparison could let it
// through. The row using this constant therefore expects the finite-number refusal, not the one
// about a positive rate.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The reorder point is demand over the lead time plus the safety stock. At 120 a day for 3.5 days
// the demand is 420, and 60 in safety stock brings it to 480.
TEST(ReorderPoint, WorkedExamplesAndRefusals) {
    // Zero is a valid lead time and a valid safety stock, but not a valid demand rate. The row
    // with 0, -2 and -1 breaks all three rules at once and must report the demand rate, which pins
    // the checks to argument order.
    check_rows({
        {"40 a day, 5 days, no safety stock",
         [] { return ie_reorder_point(F(40), F(5), F(0.0)); },
         ok(D({{S("reorder_point"), F(200.0)}, {S("lead_time_demand"), F(200.0)}}))},
        {"120 a day, 3.5 days, 60 in safety stock",
         [] { return ie_reorder_point(F(120), F(3.5), F(60)); },
         ok(D({{S("reorder_point"), F(480.0)}, {S("lead_time_demand"), F(420.0)}}))},
        {"lead time 0 leaves the safety stock",
         [] { return ie_reorder_point(F(40), F(0), F(25)); },
         ok(D({{S("reorder_point"), F(25.0)}, {S("lead_time_demand"), F(0.0)}}))},
        {"lead time -2", [] { return ie_reorder_point(F(40), F(-2), F(0.0)); },
         refused("lead_time must not be negative")},
        {"demand 0 first, whatever follows", [] { return ie_reorder_point(F(0), F(-2), F(-1)); },
         refused("demand_rate must be positive")},
        {"safety stock -1 once the others pass",
         [] { return ie_reorder_point(F(40), F(5), F(-1)); },
         refused("safety_stock must not be negative")},
        {"NaN demand", [] { return ie_reorder_point(F(NaN), F(5), F(0.0)); },
         refused("demand_rate must be a finite number")},
    });
}

// Safety stock is z times the demand deviation times the square root of the lead time. With
// deviation 12 over 9 days that deviation is 12 * 3 = 36, and 1.64485 * 36 gives 59.2147; adding
// the mean demand of 50 * 9 = 450 gives the reorder point 509.2147.
TEST(SafetyStock, WorkedExamplesAndRefusals) {
    // Four rows share this message: both ends of the open interval, 0.5 and 1, are refused as well
    // as values beyond them. A bare 95 is refused too, not read as a percentage.
    const char* level = "service_level must lie strictly between 0.5 and 1 (write 95% or 0.95)";
    // Level 1 is passed as an int and must meet the same range rule as a float. In the last row
    // both the mean and the level are bad, and the mean has to be reported.
    check_rows({
        {"50, 12, 9 days, 0.95", [] { return ie_safety_stock(F(50), F(12), F(9), F(0.95)); },
         ok(D({{S("safety_stock"), F(59.2147305703)},
               {S("reorder_point"), F(509.21473057)},
               {S("z"), F(1.64485362695)},
               {S("sd_lead_time_demand"), F(36.0)},
               {S("lead_time_demand"), F(450.0)}}))},
        {"200, 40, 4 days, 0.99", [] { return ie_safety_stock(F(200), F(40), F(4), F(0.99)); },
         ok(D({{S("safety_stock"), F(186.107829923)},
               {S("reorder_point"), F(986.107829923)},
               {S("z"), F(2.32634787404)},
               {S("sd_lead_time_demand"), F(80.0)},
               {S("lead_time_demand"), F(800.0)}}))},
        {"level 1.2", [] { return ie_safety_stock(F(50), F(12), F(9), F(1.2)); }, refused(level)},
        {"level 1", [] { return ie_safety_stock(F(50), F(12), F(9), I(1)); }, refused(level)},
        {"level 0.5", [] { return ie_safety_stock(F(50), F(12), F(9), F(0.5)); }, refused(level)},
        {"95 for 95%", [] { return ie_safety_stock(F(50), F(12), F(9), F(95)); }, refused(level)},
        {"sd 0", [] { return ie_safety_stock(F(50), F(0), F(9), F(0.95)); },
         refused("sd_demand must be positive")},
        {"lead time 0 (the reorder point takes it)",
         [] { return ie_safety_stock(F(50), F(12), F(0), F(0.95)); },
         refused("lead_time must be positive")},
        {"mean 0 before level 2", [] { return ie_safety_stock(F(0), F(12), F(9), F(2)); },
         refused("mean_demand must be positive")},
    });
}

// The variance adds two parts, L s_d^2 for demand and d^2 s_L^2 for lead time. For 100, 20, 6, 2
// that is 6 * 400 + 10000 * 4 = 42400, whose root is 205.9126; times z it gives 338.696, and the
// mean demand of 600 lifts the reorder point to 938.696.
TEST(SafetyStockVariableLeadTime, WorkedExamplesAndRefusals) {
    auto ss = [](double d, double s_d, double L, double s_L, double p) {
        return ie_safety_stock_variable_lead_time(F(d), F(s_d), F(L), F(s_L), F(p));
    };
    // Either deviation may be zero, which leaves one part of the variance: 100 * 2 = 200 for
    // steady demand, or the root of 2400, 48.9898, for a steady lead time. Both zero is refused.
    // The paired faults fix the order of checks: the lead time's deviation, then the level, then
    // the rule that something must vary.
    check_rows({
        {"100, 20, 6, 2, 0.95 (var 42400)", [&] { return ss(100, 20, 6, 2, 0.95); },
         ok(D({{S("safety_stock"), F(338.696091583)},
               {S("reorder_point"), F(938.696091583)},
               {S("sd_lead_time_demand"), F(205.91260282)},
               {S("z"), F(1.64485362695)}}))},
        {"40, 10, 12, 1.5, 0.98", [&] { return ss(40, 10, 12, 1.5, 0.98); },
         ok(D({{S("safety_stock"), F(142.287898368)},
               {S("reorder_point"), F(622.287898368)},
               {S("sd_lead_time_demand"), F(69.2820323028)},
               {S("z"), F(2.05374891063)}}))},
        {"steady demand, varying lead time", [&] { return ss(100, 0, 6, 2, 0.95); },
         ok(D({{S("safety_stock"), F(328.97072539)},
               {S("reorder_point"), F(928.97072539)},
               {S("sd_lead_time_demand"), F(200.0)},
               {S("z"), F(1.64485362695)}}))},
        {"varying demand, steady lead time", [&] { return ss(100, 20, 6, 0, 0.95); },
         ok(D({{S("safety_stock"), F(80.5810417519)},
               {S("reorder_point"), F(680.581041752)},
               {S("sd_lead_time_demand"), F(48.9897948557)},
               {S("z"), F(1.64485362695)}}))},
        {"nothing varies", [&] { return ss(100, 0, 6, 0, 0.95); },
         refused("demand or lead time must vary (a standard deviation must be positive)")},
        {"the level's check wins over the variation rule", [&] { return ss(100, 0, 6, 0, 1.5); },
         refused("service_level must lie strictly between 0.5 and 1 (write 95% or 0.95)")},
        {"sd of lead time -2 before the level", [&] { return ss(100, 20, 6, -2, 1.5); },
         refused("sd_lead_time must not be negative")},
        {"mean lead time 0", [&] { return ss(100, 20, 0, 2, 0.95); },
         refused("mean_lead_time must be positive")},
    });
}

// Variances past the largest double or below the smallest normal one whose
// square roots are doubles again, against a 50-digit evaluation; a deviation
// past the largest double has no answer.
TEST(SafetyStockVariableLeadTime, VariancesPastTheFloatRange) {
    // The level is held at 0.95, so z is the same in each row and only the sizes of the variance
    // terms change.
    auto ss = [](double d, double s_d, double L, double s_L) {
        return ie_safety_stock_variable_lead_time(F(d), F(s_d), F(L), F(s_L), F(0.95));
    };
    // In the first row 400 times the largest double overflows, yet its root, about 2.68e155, is an
    // ordinary double; the mean demand is too small to show beside it. In the second, 1e-200
    // squared underflows to 0, yet the deviation is 1e-200 times the root of 6, and the reorder
    // point stays 600.
    check_rows({
        {"a lead time of the largest double",
         [&] { return ss(1e-310, 20, std::numeric_limits<double>::max(), 2); },
         ok(D({{S("safety_stock"), F(4.41077630061e155)},
               {S("reorder_point"), F(4.41077630061e155)},
               {S("sd_lead_time_demand"), F(2.68156158599e155)},
               {S("z"), F(1.64485362695)}}))},
        {"a demand deviation of 1e-200", [&] { return ss(100, 1e-200, 6, 0); },
         ok(D({{S("safety_stock"), F(4.0290520876e-200)},
               {S("reorder_point"), F(600.0)},
               {S("sd_lead_time_demand"), F(2.44948974278e-200)},
               {S("z"), F(1.64485362695)}}))},
    });
    // Here the deviation itself is at least the root of 6, about 2.45, times the largest double,
    // so no rearrangement of the steps can bring it back into range.
    EXPECT_TRUE(left_the_float_range(ss(100, std::numeric_limits<double>::max(), 6, 2)));
}

// The counts are compared exactly, so adding or dropping one operator in a procedure breaks a line
// here. Each sum keeps its groups apart, in the order the note above it names them, to show which
// part to recount.
TEST(ReorderPointFamily, ChargesEveryOperator) {
    // Three validators, three operators, two finished floats.
    EXPECT_EQ(run_counted([] { return ie_reorder_point(F(40), F(5), F(0.0)); }).steps,
              3u + 3u + 2u);
    // Three validators and the level's two comparisons, the product sigma_L,
    // five operators of the outputs, five finished floats.
    EXPECT_EQ(run_counted([] { return ie_safety_stock(F(50), F(12), F(9), F(0.95)); }).steps,
              5u + 1u + 5u + 5u);
    // Four validators and two comparisons, one variation test (true: the second
    // is skipped), six operators of the variance, four of the outputs, four floats.
    EXPECT_EQ(run_counted([] {
                  // A demand deviation of 20 settles the variation test at once, for a total of 21
                  // steps.
                  return ie_safety_stock_variable_lead_time(F(100), F(20), F(6), F(2), F(0.95));
              }).steps,
              6u + 1u + 6u + 4u + 4u);
    // Both deviations tested when the first is zero.
    EXPECT_EQ(run_counted([] {
                  // With a demand deviation of 0 the lead time's deviation is tested too, so the
                  // total is 22, one more than above.
                  return ie_safety_stock_variable_lead_time(F(100), F(0), F(6), F(2), F(0.95));
              }).steps,
              6u + 2u + 6u + 4u + 4u);
}

}  // namespace
}  // namespace ie::procedures
