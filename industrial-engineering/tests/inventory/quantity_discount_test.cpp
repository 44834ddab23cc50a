// Quantity discounts: the tier chosen, dropped tiers, quantities raised to
// their break, ties kept by the earlier tier, every refusal in its order, and
// the steps of the worked example.
#include "procedures/inventory/quantity_discount.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "procedures/test_support.h"
#include "py/list_value.h"
#include "support/body_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::RuntimeValue;
using test_support::run_counted;

// Every ordered comparison with this value is false, so it would slip past a test such as "less
// than 0"; only a separate finiteness check catches it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Lets a row give its breaks and prices as brace lists. Their lengths are passed on unchecked, so
// rows can offer unequal or empty lists. The parameters D and S hide the builders of the same
// names in here.
ko::py::RuntimeResult qd(double D, double S, double i, std::initializer_list<double> b,
                         std::initializer_list<double> p) {
    return ie_eoq_quantity_discount(F(D), F(S), F(i), floats(b), floats(p));
}

// The total comes before its three parts, and most arguments are doubles, so a swap would compile.
// The tier counts from 1, and total = ordering + holding + purchase, as in 245 + 480 + 24000 =
// 24725.
Expect chosen(double Q, double price, double total, std::int64_t tier, double ordering,
              double holding, double purchase) {
    return ok(D({{S("Q"), F(Q)},
                 {S("unit_price"), F(price)},
                 {S("total_cost"), F(total)},
                 {S("tier"), I(tier)},
                 {S("ordering_cost"), F(ordering)},
                 {S("holding_cost_per_year"), F(holding)},
                 {S("purchase_cost"), F(purchase)}}));
}

// Each tier starts from sqrt(2 D S / (i p)), is raised to its own break if below it, and drops out
// if it reaches the next. In the first row tier 1 gives 700 at a cost of 25700, tier 2 rises from
// 714.4 to 1000 at 24725, and tier 3 rises to 2000 at 24822.5, so tier 2 wins.
TEST(EoqQuantityDiscount, ChoosesTheCheapestTier) {
    // The tie row has tier 1 at 440 and tier 2, at 100 units and price 2.92, at 2 + 146 + 292 =
    // 440, so the earlier stays. Price 2.9199 brings that to 439.985, enough to switch.
    check_rows({
        {"5000, 49, 0.2: the second tier, raised to its break",
         [] { return qd(5000, 49, 0.2, {0, 1000, 2000}, {5, 4.8, 4.75}); },
         chosen(1000.0, 4.8, 24725.0, 2, 245.0, 480.0, 24000.0)},
        {"1200, 100, 0.25: the third tier",
         [] { return qd(1200, 100, 0.25, {0, 300, 600}, {20, 19, 18.5}); },
         chosen(600.0, 18.5, 23787.5, 3, 200.0, 1387.5, 22200.0)},
        {"a single tier is the plain EOQ", [] { return qd(1000, 50, 0.2, {0}, {10}); },
         chosen(223.60679775, 10.0, 10447.2135955, 1, 223.60679775, 223.60679775, 10000.0)},
        {"a tier whose EOQ reaches the next break is dropped",
         [] { return qd(10000, 100, 0.2, {0, 500}, {10, 9}); },
         chosen(1054.09255339, 9.0, 91897.3665961, 2, 948.683298051, 948.683298051, 90000.0)},
        {"an EOQ exactly at the next break drops its tier",
         [] { return qd(100, 2, 1, {0, 10}, {4, 3}); },
         chosen(11.5470053838, 3.0, 334.641016151, 2, 17.3205080757, 17.3205080757, 300.0)},
        {"a later tier equal to the tolerance keeps the earlier",
         [] { return qd(100, 2, 1, {0, 100}, {4, 2.92}); },
         chosen(10.0, 4.0, 440.0, 1, 20.0, 20.0, 400.0)},
        {"a later tier cheaper by more is taken",
         [] { return qd(100, 2, 1, {0, 100}, {4, 2.9199}); },
         chosen(100.0, 2.9199, 439.985, 2, 2.0, 145.995, 291.99)},
        {"holding rate 9.99", [] { return qd(5000, 49, 9.99, {0, 1000, 2000}, {5, 4.8, 4.75}); },
         chosen(99.0444839949, 5.0, 29947.2719755, 1, 2473.63598777, 2473.63598777, 25000.0)},
    });
}

// A step of some tier past the double range, or below it, while every output
// is in range: the tier chosen as an exact evaluation chooses it (expected
// values from a 60-digit evaluation), and an output past the largest double
// still leaves the range.
TEST(EoqQuantityDiscount, AtTheFloatLimits) {
    constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();
    constexpr double DBL_LARGEST = std::numeric_limits<double>::max();
    check_rows({
        {"order cost 1e307: 2 D S past the range",
         [] {
             // The product is 1e311, but its root over 0.95 is 3.24e155. Tiers 1 and 2 drop out,
             // as their quantities are far beyond the next breaks.
             return qd(5000, 1e307, 0.2, {0, 1000, 2000}, {5, 4.8, 4.75});
         },
         chosen(3.24442842262e+155, 4.75, 3.08220700148e+155, 3, 1.54110350074e+155,
                1.54110350074e+155, 23750.0)},
        {"demand and order cost 1e300",
         [] {
             // Both the product and its quotient lie near 1e600, while Q and every cost stay near
             // 1e300.
             return qd(1e300, 1e300, 0.2, {0, 1000, 2000}, {5, 4.8, 4.75});
         },
         chosen(1.45095250022e+300, 4.75, 6.12840487521e+300, 3, 6.89202437605e+299,
                6.89202437605e+299, 4.75e+300)},
        {"a last price so small its tier's quantity passes the range and is the cheapest",
         [] {
             // The holding cost per unit is 2e-311, so the quotient is 2.45e316 and overflows
             // before the root brings it to 1.57e158.
             return qd(5000, 49, 0.2, {0, 1000, 2000}, {5, 4.8, 1e-310});
         },
         chosen(1.56524758425e+158, 1e-310, 3.1304951685e-153, 3, 1.56524758425e-153,
                1.56524758425e-153, 5e-307)},
        {"a subnormal holding cost",
         [] {
             // Rate times price would round from 4.75 to 5 subnormal units and give Q as 1.41e164,
             // so the expected 1.445e164 needs the two kept apart until later.
             return qd(5000, 49, DENORM_MIN, {0, 1000, 2000}, {5, 4.8, 4.75});
         },
         chosen(1.44497025371e+164, 4.75, 23750.0, 3, 1.69553663385e-159, 1.69553663385e-159,
                23750.0)},
        {"a subnormal order cost",
         [] {
             // The breaks are tiny too, so that the last tier keeps its own quantity of 2.28e-160;
             // a break of 2000 would replace it and hide the calculation.
             return qd(5000, DENORM_MIN, 0.2, {0, 1e-297, 2e-297}, {5, 4.8, 4.75});
         },
         chosen(2.28050235888e-160, 4.75, 23750.0, 3, 1.08323862047e-160, 1.08323862047e-160,
                23750.0)},
        {"D S below the range: ordering cost of the first tier's own quantity",
         [] {
             // D S is 1e-600 and would become zero, so D / Q has to be formed first: 0.707 *
             // 1e-300. Tier 2 would hold 1000 units at a cost of 480.
             return qd(1e-300, 1e-300, 0.2, {0, 1000, 2000}, {5, 4.8, 4.75});
         },
         chosen(1.41421356237e-300, 5.0, 6.41421356237e-300, 1, 7.07106781187e-301,
                7.07106781187e-301, 5e-300)},
    });
    // The last tier is the one left, and its purchase cost is 4.75 times the largest double.
    EXPECT_TRUE(left_the_float_range(qd(DBL_LARGEST, 49, 0.2, {0, 1000, 2000}, {5, 4.8, 4.75})));
}

// Rows with two or more faults set the order: finiteness of the whole list, then signs, then equal
// lengths, then the first break, then price and break position by position.
TEST(EoqQuantityDiscount, RefusalsInTheirOrder) {
    // One more than the limit of 50, the smallest list that is too long.
    std::vector<double> fifty_one(51);
    for (int k = 0; k < 51; ++k) fifty_one[k] = k;
    // Passed as both lists. As prices it would also fail, since it rises from 0, so the count must
    // be tested before the values.
    const RuntimeValue many = ko::py::new_float_list_value(fifty_one);
    const char* rate = "holding_rate must lie strictly between 0 and 10 (write 95% or 0.95)";
    const char* fall = "unit prices must fall as the break quantity rises";
    check_rows({
        {"holding rate 0", [] { return qd(5000, 49, 0, {0, 1000}, {5, 4.8}); }, refused(rate)},
        {"holding rate 10", [] { return qd(5000, 49, 10, {0, 1000}, {5, 4.8}); }, refused(rate)},
        {"a price rising", [] { return qd(5000, 49, 0.2, {0, 1000, 2000}, {5, 5.2, 4.75}); },
         refused(fall)},
        {"equal prices", [] { return qd(5000, 49, 0.2, {0, 1000, 2000}, {5, 5, 4.75}); },
         refused(fall)},
        {"equal breaks", [] { return qd(5000, 49, 0.2, {0, 1000, 1000}, {5, 4.8, 4.75}); },
         refused("break quantities must increase")},
        {"the price fault at position 1 before the break fault at 2",
         [] { return qd(5000, 49, 0.2, {0, 1000, 700}, {5, 5.2, 4.75}); }, refused(fall)},
        {"the first break 100", [] { return qd(5000, 49, 0.2, {100, 1000}, {5, 4.8}); },
         refused("the first break quantity must be 0 (the price for any quantity)")},
        {"lengths before the first break",
         [] { return qd(5000, 49, 0.2, {100, 1000}, {5, 4.8, 4}); },
         refused("break_quantities and unit_prices must have the same number of values")},
        {"no breaks", [] { return qd(5000, 49, 0.2, {}, {5}); },
         refused("break_quantities needs at least 1 values")},
        {"51 tiers",
         [&] { return ie_eoq_quantity_discount(F(5000), F(49), F(0.2), many, many); },
         refused("break_quantities takes at most 50 values")},
        {"a zero price", [] { return qd(5000, 49, 0.2, {0, 1000}, {5, 0}); },
         refused("every value of unit_prices must be positive")},
        {"a negative break before the first-break test",
         [] { return qd(5000, 49, 0.2, {100, -1000}, {5, 4.8}); },
         refused("no value of break_quantities may be negative")},
        {"finiteness of every break before any sign",
         [] { return qd(5000, 49, 0.2, {-1, NaN}, {5, 4.8}); },
         refused("break_quantities must be a finite number")},
        {"a non-finite price", [] { return qd(5000, 49, 0.2, {0, 1000}, {5, NaN}); },
         refused("unit_prices must be a finite number")},
        {"demand 0 first", [] { return qd(0, 0, 0, {}, {}); }, refused("demand must be positive")},
    });
}

// The terms add up to 88 steps. No tier drops out for these inputs, so all three run through their
// cost formulas; adding, removing or reordering an operator in the body means recounting the term
// it belongs to.
TEST(EoqQuantityDiscount, ChargesEveryOperator) {
    // Validators 4, the lists 5 each (two counts, three signs), two positions
    // of order tests 4 each; tier 1: 8 to its break test, 1, cost 7, tier 1;
    // tier 2: the same and the comparison 3; tier 3: 6 (no next break), 1, 7, 3;
    // the three costs again 6, six floats.
    EXPECT_EQ(run_counted([] { return qd(5000, 49, 0.2, {0, 1000, 2000}, {5, 4.8, 4.75}); }).steps,
              4u + 10u + 8u + 17u + 20u + 17u + 6u + 6u);
}

}  // namespace
}  // namespace ie::procedures
