// Inventory turnover and kanbans: worked examples, the int default of the
// days, the rounding of the kanban count, refusals and step charges.
#include "procedures/inventory/turnover_and_kanban.h"

#include <gtest/gtest.h>

#include <limits>

#include "procedures/test_support.h"
#include "support/body_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::ExceptionKind;
using test_support::run_counted;

TEST(InventoryTurnover, WorkedExamplesAndRefusals) {
    const auto eight_turns = ok(D({{S("turnover"), F(8.0)},
                                   {S("days_of_supply"), F(45.625)},
                                   {S("weeks_of_supply"), F(6.5)}}));
    check_rows({
        {"the int default 365",
         [] { return ie_inventory_turnover(F(1200000), F(150000), I(365)); }, eight_turns},
        {"365 given as a number",
         [] { return ie_inventory_turnover(F(1200000), F(150000), F(365)); }, eight_turns},
        {"250 days: the weeks still count 52 a year",
         [] { return ie_inventory_turnover(F(860000), F(215000), F(250)); },
         ok(D({{S("turnover"), F(4.0)},
               {S("days_of_supply"), F(62.5)},
               {S("weeks_of_supply"), F(13.0)}}))},
        {"only the days change: the weeks stay",
         [] { return ie_inventory_turnover(F(1200000), F(150000), F(250)); },
         ok(D({{S("turnover"), F(8.0)},
               {S("days_of_supply"), F(31.25)},
               {S("weeks_of_supply"), F(6.5)}}))},
        {"average inventory 0", [] { return ie_inventory_turnover(F(860000), F(0), I(365)); },
         refused("average_inventory must be positive")},
        {"days 0", [] { return ie_inventory_turnover(F(860000), F(215000), F(0)); },
         refused("days_per_year must be positive")},
        {"cost of goods a bool", [] { return ie_inventory_turnover(B(true), F(215000), I(365)); },
         refused("cost_of_goods_sold must be a finite number")},
    });
}

// Turnover, days or weeks past the double range (or the turnover below it)
// at a step while the outputs are in range, against a 60-digit evaluation.
TEST(InventoryTurnover, AtTheFloatLimits) {
    constexpr double DBL_LARGEST = std::numeric_limits<double>::max();
    check_rows({
        {"52 I past the range",
         [] { return ie_inventory_turnover(F(DBL_LARGEST), F(DBL_LARGEST), I(365)); },
         ok(D({{S("turnover"), F(1.0)},
               {S("days_of_supply"), F(365.0)},
               {S("weeks_of_supply"), F(52.0)}}))},
        {"an inventory of 1e308",
         [] { return ie_inventory_turnover(F(1200000), F(1e308), I(365)); },
         ok(D({{S("turnover"), F(1.2e-302)},
               {S("days_of_supply"), F(3.04166666667e+304)},
               {S("weeks_of_supply"), F(4.33333333333e+303)}}))},
    });
    // A turnover below the smallest double: the weeks, 52 over it, are past the largest.
    EXPECT_TRUE(left_the_float_range(ie_inventory_turnover(F(1e-300), F(1e300), I(365))));
}

TEST(KanbanCount, RoundsUpForgivingNoise) {
    auto kanbans = [](double d, double L, double C, double a) {
        return ie_kanban_count(F(d), F(L), F(C), F(a));
    };
    auto outputs = [](std::int64_t n, double x, double max) {
        return ok(D({{S("kanbans"), I(n)}, {S("exact"), F(x)}, {S("max_inventory"), F(max)}}));
    };
    check_rows({
        {"x = 11.000000000000002 gives 11, not 12", [&] { return kanbans(100, 2, 20, 0.1); },
         outputs(11, 11.0, 220.0)},
        {"350, 0.5, 25 without safety", [&] { return kanbans(350, 0.5, 25, 0.0); },
         outputs(7, 7.0, 175.0)},
        {"10.0000000001 lies within the tolerance",
         [&] { return kanbans(100.000000001, 1, 10, 0); },
         outputs(10, 10.0000000001, 100.0)},
        {"10.00000002 does not", [&] { return kanbans(100.000000200, 1, 10, 0); },
         outputs(11, 10.00000002, 110.0)},
        {"a half rounds up", [&] { return kanbans(65, 1, 10, 0); }, outputs(7, 6.5, 70.0)},
        {"a whole number stays", [&] { return kanbans(70, 1, 10, 0); }, outputs(7, 7.0, 70.0)},
        {"x below the smallest double still needs one kanban",
         [&] { return kanbans(1e-300, 1e-300, 1e300, 0); }, outputs(1, 0.0, 1e300)},
        {"x past the float range", [&] { return kanbans(1e300, 1e300, 1e-300, 0); },
         err(ExceptionKind::Overflow)},
        {"container 0", [&] { return kanbans(350, 0.5, 0, 0); },
         refused("container_size must be positive")},
        {"negative safety factor", [&] { return kanbans(350, 0.5, 25, -0.1); },
         refused("safety_factor must not be negative")},
        {"lead time 0 before the container", [&] { return kanbans(350, 0, 0, 0); },
         refused("lead_time must be positive")},
    });
}

// d L or x past the double range or below it at a step while the outputs are
// in range, against a 60-digit evaluation.
TEST(KanbanCount, AtTheFloatLimits) {
    constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();
    auto kanbans = [](double d, double L, double C, double a) {
        return ie_kanban_count(F(d), F(L), F(C), F(a));
    };
    auto outputs = [](std::int64_t n, double x, double max) {
        return ok(D({{S("kanbans"), I(n)}, {S("exact"), F(x)}, {S("max_inventory"), F(max)}}));
    };
    check_rows({
        {"a subnormal d L keeps its digits: 2.2, three kanbans",
         [&] { return kanbans(DENORM_MIN, 2, DENORM_MIN, 0.1); }, outputs(3, 2.2, 3 * DENORM_MIN)},
        {"d L below the range, x back in it",
         [&] { return kanbans(1e-300, 1e-300, 1e-300, 1e-300); }, outputs(1, 1e-300, 1e-300)},
        {"x below the smallest double, one container of 20",
         [&] { return kanbans(1e-300, 1e-300, 20, 0.1); }, outputs(1, 0.0, 20.0)},
        {"d L subnormal, x of 1e-23", [&] { return kanbans(DENORM_MIN, 2, 1e-300, 0.1); },
         outputs(1, 1.08694442085e-23, 1e-300)},
    });
}

TEST(TurnoverAndKanban, ChargesEveryOperator) {
    // Three validators, four operators, three finished floats.
    EXPECT_EQ(
        run_counted([] { return ie_inventory_turnover(F(1200000), F(150000), I(365)); }).steps,
        3u + 4u + 3u);
    // Four validators, four operators of x, two ceil_int of four steps each, the
    // product of max_inventory, two finished floats (the int count is not).
    EXPECT_EQ(
        run_counted([] { return ie_kanban_count(F(100), F(2), F(20), F(0.1)); }).steps,
        4u + 4u + 8u + 1u + 2u);
}

}  // namespace
}  // namespace ie::procedures
