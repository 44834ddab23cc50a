// Break-even analysis: worked examples to the last digit, the optional target,
// every refusal in its order, and the steps a computation charges.
#include "procedures/break_even/break_even_point.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "procedures/test_support.h"
#include "py/list_value.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;
using test_support::run_counted;

// Infinity and NaN serve as inputs to be refused. An infinity that arises inside a computation is
// treated differently: the body returns it.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Integer literals in the braces become doubles here, so floats({50, 80}) holds two floats and no
// ints.
RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<RuntimeValue> items;
    for (double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

// The procedure is called directly with runtime values, and N() stands for a target not given. The
// units_for_target_profit key depends on whether a target was passed, not on its size: a target of
// 0 still yields the key.
TEST(BreakEven, WorkedExamplesAndTheOptionalTarget) {
    // In the first row the margin is 25 - 15 = 10, so 10000 / 10 = 1000 units, 1000 x 25 = 25000
    // revenue and 10 / 25 = 0.4. A target adds to the fixed cost before the division: (50000 +
    // 20000) / 5 = 14000. A negative one may take the volume below zero: (10000 - 20000) / 10 =
    // -1000.
    check_rows({
        {"10000, 25, 15 without a target",
         [] { return ie_break_even(F(10000), F(25), F(15), N()); },
         ok(D({{S("break_even_units"), F(1000.0)},
               {S("break_even_revenue"), F(25000.0)},
               {S("contribution_margin"), F(10.0)},
               {S("contribution_margin_ratio"), F(0.4)}}))},
        {"50000, 8, 3 with the target 20000",
         [] { return ie_break_even(F(50000), F(8), F(3), F(20000)); },
         ok(D({{S("break_even_units"), F(10000.0)},
               {S("break_even_revenue"), F(80000.0)},
               {S("contribution_margin"), F(5.0)},
               {S("contribution_margin_ratio"), F(0.625)},
               {S("units_for_target_profit"), F(14000.0)}}))},
        {"12 significant digits: 1000, 3, 1.1",
         [] { return ie_break_even(F(1000), F(3), F(1.1), N()); },
         ok(D({{S("break_even_units"), F(526.315789474)},
               {S("break_even_revenue"), F(1578.94736842)},
               {S("contribution_margin"), F(1.9)},
               {S("contribution_margin_ratio"), F(0.633333333333)}}))},
        {"fixed cost 0 and variable cost 0", [] { return ie_break_even(F(0), F(20), F(0), N()); },
         ok(D({{S("break_even_units"), F(0.0)},
               {S("break_even_revenue"), F(0.0)},
               {S("contribution_margin"), F(20.0)},
               {S("contribution_margin_ratio"), F(1.0)}}))},
        {"target 0 equals the break-even volume",
         [] { return ie_break_even(F(10000), F(25), F(15), F(0)); },
         ok(D({{S("break_even_units"), F(1000.0)},
               {S("break_even_revenue"), F(25000.0)},
               {S("contribution_margin"), F(10.0)},
               {S("contribution_margin_ratio"), F(0.4)},
               {S("units_for_target_profit"), F(1000.0)}}))},
        {"a negative target", [] { return ie_break_even(F(10000), F(25), F(15), F(-20000)); },
         ok(D({{S("break_even_units"), F(1000.0)},
               {S("break_even_revenue"), F(25000.0)},
               {S("contribution_margin"), F(10.0)},
               {S("contribution_margin_ratio"), F(0.4)},
               {S("units_for_target_profit"), F(-1000.0)}}))},
    });
}

// Rows with more than one fault fix which message wins. Fixed cost -1, price 0 and variable cost
// -1 are all bad, and the fixed cost is named; price 0 with cost 0 fails on its own sign before
// the comparison of the two.
TEST(BreakEven, RefusalsInTheirOrder) {
    // A bool is refused although false would count as 0, and a text is refused even when it spells
    // a number. The last row pairs a price below cost with a NaN target: the target is judged
    // after the margin test, so a change that validates all inputs up front would break it.
    check_rows({
        {"price below variable cost", [] { return ie_break_even(F(10000), F(15), F(25), N()); },
         refused("the price must exceed the variable cost per unit")},
        {"price equal to variable cost", [] { return ie_break_even(F(10000), F(15), F(15), N()); },
         refused("the price must exceed the variable cost per unit")},
        {"price 0", [] { return ie_break_even(F(10000), F(0), F(0), N()); },
         refused("price must be positive")},
        {"negative fixed cost", [] { return ie_break_even(F(-1), F(0), F(-1), N()); },
         refused("fixed_cost must not be negative")},
        {"infinite fixed cost", [] { return ie_break_even(F(INF), F(25), F(15), N()); },
         refused("fixed_cost must be a finite number")},
        {"NaN price", [] { return ie_break_even(F(10000), F(NaN), F(15), N()); },
         refused("price must be a finite number")},
        {"negative variable cost", [] { return ie_break_even(F(10000), F(25), F(-15), N()); },
         refused("variable_cost must not be negative")},
        {"a bool variable cost", [] { return ie_break_even(F(10000), F(25), B(false), N()); },
         refused("variable_cost must be a finite number")},
        {"a non-finite target", [] { return ie_break_even(F(10000), F(25), F(15), F(INF)); },
         refused("target_profit must be a finite number")},
        {"a text target", [] { return ie_break_even(F(10000), F(25), F(15), S("5")); },
         refused("target_profit must be a finite number")},
        {"the price message before the target's",
         [] { return ie_break_even(F(10000), F(15), F(25), F(NaN)); },
         refused("the price must exceed the variable cost per unit")},
    });
}

// The margin is 0.5, so the units come to 2e308, above the largest double of about 1.8e308. The
// body must hand back a value here, neither a refusal nor an exception.
TEST(BreakEven, AnOverflowIsReturnedAsInfinity) {
    // F / m beyond the float range: the wrapper refuses it later.
    const RuntimeResult r = ie_break_even(F(1e308), F(1), F(0.5), N());
    // Asserted before the value is read, since a failed result has none to describe.
    ASSERT_TRUE(r);
    EXPECT_NE(describe(*r).find("inf"), std::string::npos) << describe(*r);
}

// With a variable cost of 0 the margin equals the price, so the revenue is the fixed cost again,
// 1e300, and the units are 1e300 / 1e10 = 1e290. Multiplying first without a guard would give
// infinity for an output that fits.
TEST(BreakEven, ARevenueWhoseProductOverflowsIsAnswered) {
    // p F = 1e310 before the division by the margin brings it back.
    check_rows({
        {"price 1e10, fixed cost 1e300", [] { return ie_break_even(F(1e300), F(1e10), F(0), N()); },
         ok(D({{S("break_even_units"), F(1e290)},
               {S("break_even_revenue"), F(1e300)},
               {S("contribution_margin"), F(1e10)},
               {S("contribution_margin_ratio"), F(1.0)}}))},
    });
}

// The weighted ratio c is the sum of (price - cost) / price times the mix fraction, and the
// revenue is F / c. That revenue is split by the mix, and a product's units are its share divided
// by its price.
TEST(MultiproductBreakEven, WorkedExamples) {
    check_rows({
        {"three products",
         [] {
             // The ratios are 1.7 / 2.95, 0.95 / 1.25 = 0.76 and 0.6 / 0.8 = 0.75; weighted by the
             // mix they give about 0.288136 + 0.228 + 0.15 = 0.666136, and 3000 over that is about
             // 4503.59.
             return ie_multiproduct_break_even(F(3000), floats({2.95, 1.25, 0.8}),
                                               floats({1.25, 0.3, 0.2}), floats({0.5, 0.3, 0.2}));
         },
         ok(D({{S("break_even_revenue"), F(4503.58760368)},
               {S("weighted_contribution_ratio"), F(0.66613559322)},
               {S("revenue_by_product"), L({F(2251.79380184), F(1351.07628111), F(900.717520737)})},
               {S("units_by_product"),
                L({F(763.319932828), F(1080.86102488), F(1125.89690092)})}}))},
        {"two products",
         [] {
             // Here c = 0.4 x 0.6 + 0.5 x 0.4 = 0.44, and 120000 / 0.44 gives the revenue.
             return ie_multiproduct_break_even(F(120000), floats({50, 80}), floats({30, 40}),
                                               floats({0.6, 0.4}));
         },
         ok(D({{S("break_even_revenue"), F(272727.272727)},
               {S("weighted_contribution_ratio"), F(0.44)},
               {S("revenue_by_product"), L({F(163636.363636), F(109090.909091)})},
               {S("units_by_product"), L({F(3272.72727273), F(1363.63636364)})}}))},
        {"one product is the single-product revenue",
         [] { return ie_multiproduct_break_even(F(1000), floats({10}), floats({4}), floats({1})); },
         ok(D({{S("break_even_revenue"), F(1666.66666667)},
               {S("weighted_contribution_ratio"), F(0.6)},
               {S("revenue_by_product"), L({F(1666.66666667)})},
               {S("units_by_product"), L({F(166.666666667)})}}))},
        {"a product sold at a loss inside a profitable mix",
         [] {
             // The first product contributes -0.2 x 0.5 = -0.1 and the second 0.8 x 0.5 = 0.4. A
             // negative term is allowed as long as the sum, here 0.3, stays positive.
             return ie_multiproduct_break_even(F(1000), floats({10, 10}), floats({12, 2}),
                                               floats({0.5, 0.5}));
         },
         ok(D({{S("break_even_revenue"), F(3333.33333333)},
               {S("weighted_contribution_ratio"), F(0.3)},
               {S("revenue_by_product"), L({F(1666.66666667), F(1666.66666667)})},
               {S("units_by_product"), L({F(166.666666667), F(166.666666667)})}}))},
        {"fixed cost 0 gives zeros",
         [] {
             // The lists keep one entry per product, and the ratio is still reported because it
             // does not depend on the fixed cost.
             return ie_multiproduct_break_even(F(0), floats({50, 80}), floats({30, 40}),
                                               floats({0.6, 0.4}));
         },
         ok(D({{S("break_even_revenue"), F(0.0)},
               {S("weighted_contribution_ratio"), F(0.44)},
               {S("revenue_by_product"), L({F(0.0), F(0.0)})},
               {S("units_by_product"), L({F(0.0), F(0.0)})}}))},
        {"a mix 1e-10 above 1 passes",
         [] {
             // The mix is accepted but not rescaled to 1: the excess shows in the ratio, 0.6 x (1
             // + 1e-10), and lowers the revenue to 1666.6666665. Multiplying by the same fraction
             // cancels it, so the product's own revenue prints as 1666.66666667.
             return ie_multiproduct_break_even(F(1000), floats({10}), floats({4}),
                                               floats({1 + 1e-10}));
         },
         ok(D({{S("break_even_revenue"), F(1666.6666665)},
               {S("weighted_contribution_ratio"), F(0.60000000006)},
               {S("revenue_by_product"), L({F(1666.66666667)})},
               {S("units_by_product"), L({F(166.666666667)})}}))},
    });
}

// The order fixed here runs from the fixed cost through the checks on the separate lists to the
// equal lengths; the mix total and the weighted contribution have rows of their own.
TEST(MultiproductBreakEven, RefusalsInTheirOrder) {
    // These three lists are the valid ones of the first worked example, so a row that swaps one
    // out owes its refusal to that list.
    const RuntimeValue p = floats({2.95, 1.25, 0.8});
    const RuntimeValue v = floats({1.25, 0.3, 0.2});
    const RuntimeValue w = floats({0.5, 0.3, 0.2});
    std::vector<RuntimeValue> many;
    // One more than the 200 allowed. The other two lists have three values, so this row also shows
    // the count limit coming before the test of equal lengths.
    for (int i = 0; i < 201; ++i)
        many.push_back(F(1.0));
    const RuntimeValue too_many = ko::py::new_list_value(std::move(many));
    check_rows({
        {"the mix adds up to 0.8",
         [] {
             return ie_multiproduct_break_even(F(3000), floats({2.95, 1.25}), floats({1.25, 0.3}),
                                               floats({0.5, 0.3}));
         },
         refused("the sales mix fractions must add up to 1")},
        {"the mix adds up to 1 + 2e-9",
         [] {
             // Together with the accepted excess of 1e-10 above, this row pins the tolerance
             // between 1e-10 and 2e-9.
             return ie_multiproduct_break_even(F(1000), floats({10}), floats({4}),
                                               floats({1 + 2e-9}));
         },
         refused("the sales mix fractions must add up to 1")},
        {"every price at its variable cost",
         [] {
             // Both margins are exactly 0, so c is 0 and not negative: the test must be strict, or
             // F / c would divide by zero.
             return ie_multiproduct_break_even(F(1000), floats({10, 5}), floats({10, 5}),
                                               floats({0.5, 0.5}));
         },
         refused("the weighted contribution must be positive")},
        {"a negative mix fraction, though the mix adds up to 1",
         [&] {
             // 1.5 - 0.3 - 0.2 is 1, so the total alone would let this mix through; the sign test
             // has to catch it.
             return ie_multiproduct_break_even(F(3000), p, v, floats({1.5, -0.3, -0.2}));
         },
         refused("no value of sales_mix may be negative")},
        {"a price of 0",
         [&] {
             // A price divides both the contribution ratio and the unit count, so 0 must be
             // stopped before either.
             return ie_multiproduct_break_even(F(3000), floats({2.95, 0, 0.8}), v, w);
         },
         refused("every value of prices must be positive")},
        {"201 prices", [&] { return ie_multiproduct_break_even(F(3000), too_many, v, w); },
         refused("prices takes at most 200 values")},
        {"no prices", [&] { return ie_multiproduct_break_even(F(3000), L({}), v, w); },
         refused("prices needs at least 1 values")},
        {"prices not a list", [&] { return ie_multiproduct_break_even(F(3000), F(2.95), v, w); },
         refused("prices needs at least 1 values")},
        {"a negative variable cost",
         [&] {
             return ie_multiproduct_break_even(F(3000), p, floats({1.25, -0.3, 0.2}), w);
         },
         refused("no value of variable_costs may be negative")},
        {"a non-finite mix fraction",
         [&] {
             return ie_multiproduct_break_even(F(3000), p, v, floats({0.5, INF, 0.2}));
         },
         refused("sales_mix must be a finite number")},
        {"lengths differ",
         [&] {
             // The two fractions add up to 1 and none is negative, which leaves the length as the
             // fault.
             return ie_multiproduct_break_even(F(3000), p, v, floats({0.5, 0.5}));
         },
         refused("prices, variable_costs and sales_mix must have the same number of values")},
        {"a bad element before the lengths",
         [&] {
             // Two costs and two fractions against three prices are also a length fault, but the
             // negative fraction is reported first.
             return ie_multiproduct_break_even(F(3000), p, floats({1.25, 0.3}),
                                               floats({0.5, -0.5}));
         },
         refused("no value of sales_mix may be negative")},
        {"a negative fixed cost first",
         [&] { return ie_multiproduct_break_even(F(-1), L({}), v, w); },
         refused("fixed_cost must not be negative")},
    });
}

// The totals are part of what is tested: adding, dropping or repeating a charged operator fails
// here even if the printed digits stay the same. The single-product call comes to 13 steps, and to
// 16 with a target, whose validation adds no step of its own.
TEST(BreakEven, ChargesEveryOperator) {
    // Three validators and the price test, five operators, four finished floats.
    EXPECT_EQ(run_counted([] { return ie_break_even(F(10000), F(25), F(15), N()); }).steps,
              4u + 5u + 4u);
    // The target adds a sum, a quotient and its finished float.
    EXPECT_EQ(run_counted([] { return ie_break_even(F(10000), F(25), F(15), F(5)); }).steps,
              4u + 5u + 2u + 5u);
    // The fixed cost; per list its two count tests and one sign test per item;
    // the mix test's "-" and "<="; three operators per term; the contribution
    // test; R; one product per revenue and a product and a quotient per unit
    // count; eight finished floats.
    EXPECT_EQ(run_counted([] {
                  // With three products the sum is 16 for the checks, then 2, 9, 1, 1, 3, 6 and 8,
                  // 46 in all. The eight floats are the revenue, the ratio and two lists of three.
                  return ie_multiproduct_break_even(F(3000), floats({2.95, 1.25, 0.8}),
                                                    floats({1.25, 0.3, 0.2}),
                                                    floats({0.5, 0.3, 0.2}));
              }).steps,
              (1u + 3u * (2u + 3u)) + 2u + 9u + 1u + 1u + 3u + 6u + 8u);
}

// Without a limit the same call is refused for its infinite target. Here the work runs out first,
// so the exception must come back in place of that message; checking the target before the main
// outputs would reverse the two.
TEST(BreakEven, AnExceptionOfTheMainComputationComesBeforeTheTargetsMessage) {
    // Six steps: the checks and m and F / m; p F meets the work limit.
    const auto limited =
        run_counted([] { return ie_break_even(F(10000), F(25), F(15), F(INF)); }, 6);
    EXPECT_TRUE(matches(limited.result, err(ExceptionKind::Unsupported, "work limit")));
}

}  // namespace
}  // namespace ie::procedures
