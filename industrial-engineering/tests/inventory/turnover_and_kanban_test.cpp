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
        {"a turnover that falls to zero divides by zero",
         [] { return ie_inventory_turnover(F(1e-300), F(1e300), I(365)); },
         err(ExceptionKind::ZeroDivision)},
    });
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
        {"x falling to zero gives no kanban", [&] { return kanbans(1e-300, 1e-300, 1e300, 0); },
         outputs(0, 0.0, 0.0)},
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
