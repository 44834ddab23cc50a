// Cost-volume location and factor rating: worked examples, the typed totals
// and scores whose ties keep the lower site number, and every refusal in order.
#include "procedures/facility_location/site_selection.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "facility_location/demand_points.h"
#include "py/list_value.h"

namespace ie::procedures {
namespace {

using namespace facility_location_testing;

// The tests run two site choices through tables of deferred calls: ie_location_cost_volume, where
// the lowest total of fixed cost plus variable cost times volume wins, and ie_factor_rating, where
// the highest weighted sum of a site's row of scores wins. The helpers costs and scores build the
// expected answers, which list a figure for each site and then the winner and its figure. Refusal
// rows often break a later argument as well, so the text that comes back shows which check ran
// first.
constexpr double INF = std::numeric_limits<double>::infinity();

// Sites are numbered from 1 in the order of the lists, and cost repeats the winner's entry in
// totals.
Expect costs(RuntimeValue totals, std::int64_t site, double cost) {
    return ok(
        D({{S("total_costs"), totals}, {S("best_site"), I(site)}, {S("best_cost"), F(cost)}}));
}

// Has the shape of costs under other keys; here the best figure is the largest one.
Expect scores(RuntimeValue weighted, std::int64_t site, double score) {
    return ok(D({{S("weighted_scores"), weighted},
                 {S("best_site"), I(site)},
                 {S("best_score"), F(score)}}));
}

TEST(LocationCostVolume, WorkedExamplesAndTies) {
    check_rows({
        {"three sites",
         [] {
             // At volume 2000 the totals are 30000 + 75 * 2000 = 180000, 60000 + 45 * 2000 =
             // 150000 and 110000 + 25 * 2000 = 160000.
             return ie_location_cost_volume(Fs({30000, 60000, 110000}), Fs({75, 45, 25}), F(2000));
         },
         costs(Fs({180000, 150000, 160000}), 2, 150000)},
        {"two sites",
         [] {
             return ie_location_cost_volume(Fs({150000, 250000}), Fs({62, 38}), F(3500));
         },
         costs(Fs({367000, 383000}), 1, 367000)},
        {"volume 0: the fixed costs, a tie to site 1",
         [] {
             // Zero volume is accepted, so only a negative one is refused by sign; the unit costs
             // then drop out.
             return ie_location_cost_volume(Fs({100, 100}), Fs({1, 1}), F(0));
         },
         costs(Fs({100, 100}), 1, 100)},
        {"equal totals by different roads",
         [] {
             // 100 + 0 * 50 and 50 + 1 * 50 both give 100, so a later site must be strictly
             // cheaper to replace an earlier one.
             return ie_location_cost_volume(Fs({100, 50}), Fs({0, 1}), F(50));
         },
         costs(Fs({100, 100}), 1, 100)},
        {"a clearly cheaper later site",
         [] {
             // The same sites just below the break-even volume of 50: the second now costs 50 +
             // 49.99 = 99.99 and wins.
             return ie_location_cost_volume(Fs({100, 50}), Fs({0, 1}), F(49.99));
         },
         costs(Fs({100, 99.99}), 2, 99.99)},
        // Sites tie only where their typed totals are equal.
        {"cheaper by 5e-13 as typed",
         [] {
             // A gap of 5e-13 is enough for site 2 to win, so no tolerance may be added to the
             // comparison. The expected total is written with twelve digits.
             return ie_location_cost_volume(Fs({1, 0.9999999999995}), Fs({0, 0}), F(5));
         },
         costs(Fs({1, 0.999999999999}), 2, 0.999999999999)},
        {"cheaper by 2e-12",
         [] {
             return ie_location_cost_volume(Fs({1, 0.999999999998}), Fs({0, 0}), F(5));
         },
         costs(Fs({1, 0.999999999998}), 2, 0.999999999998)},
        {"totals near a million apart by their last typed digits",
         [] {
             // The second and third totals lie 5e-7 and 2e-6 below a million. A tolerance scaled
             // to the size of the totals could merge them and wrongly keep site 1.
             return ie_location_cost_volume(Fs({1e6, 1e6 - 5e-7, 1e6 - 2e-6}), Fs({0, 0, 0}), F(1));
         },
         costs(Fs({1e6, 999999.999999, 999999.999998}), 3, 999999.999998)},
        {"each later site against the best so far",
         [] {
             // 2 beats 3, 2.5 loses to the 2 held so far, and 1 beats that 2. Comparing only
             // neighbours would not be enough.
             return ie_location_cost_volume(Fs({3, 2, 2.5, 1}), Fs({0, 0, 0, 0}), F(7));
         },
         costs(Fs({3, 2, 2.5, 1}), 4, 1)},
        {"100 sites accepted",
         [] { return ie_location_cost_volume(run_of(100, 200, -1), run_of(100, 0, 0), F(1)); },
         costs(run_of(100, 200, -1), 100, 101)},
    });
}

// A row may pass N() for arguments after the one under test. They would be refused themselves, so
// the expected text proves that the earlier check comes first.
TEST(LocationCostVolume, RefusalsInTheOrderOfTheChecks) {
    // A valid two-site list that fills the places not under test. The rows capture it by
    // reference, which holds because they run inside this test.
    const RuntimeValue two = Fs({1, 2});
    check_rows({
        {"one site", [&] { return ie_location_cost_volume(Fs({1}), two, F(1)); },
         refused("fixed_costs needs at least 2 values")},
        {"fixed costs not a list", [&] { return ie_location_cost_volume(F(1), two, F(1)); },
         refused("fixed_costs needs at least 2 values")},
        {"101 sites", [&] { return ie_location_cost_volume(run_of(101, 1, 0), N(), N()); },
         refused("fixed_costs takes at most 100 values")},
        {"an infinite fixed cost",
         [&] {
             return ie_location_cost_volume(Fs({1, INF}), two, F(1));
         },
         refused("fixed_costs must be a finite number")},
        {"a negative fixed cost",
         [&] {
             // The sign of the fixed costs is checked before the variable costs are looked at,
             // since those are None here.
             return ie_location_cost_volume(Fs({1, -1}), N(), N());
         },
         refused("no value of fixed_costs may be negative")},
        {"one variable cost", [&] { return ie_location_cost_volume(two, Fs({1}), N()); },
         refused("variable_costs needs at least 2 values")},
        {"101 variable costs", [&] { return ie_location_cost_volume(two, run_of(101, 1, 0), N()); },
         refused("variable_costs takes at most 100 values")},
        {"an infinite variable cost",
         [&] {
             // -INF is both infinite and negative; the finite check speaks first.
             return ie_location_cost_volume(two, Fs({-INF, 1}), F(1));
         },
         refused("variable_costs must be a finite number")},
        {"a negative variable cost",
         [&] {
             return ie_location_cost_volume(two, Fs({0, -2}), F(1));
         },
         refused("no value of variable_costs may be negative")},
        {"the counts before the lengths",
         [] {
             // One variable cost is too few and also differs from the two fixed costs; the count
             // is what gets reported.
             return ie_location_cost_volume(Fs({30000, 60000}), Fs({75}), F(2000));
         },
         refused("variable_costs needs at least 2 values")},
        {"lengths differ, before the volume",
         [&] {
             // Both lists pass their own checks, so the length comparison is reached, and it comes
             // before the None volume is read.
             return ie_location_cost_volume(two, Fs({1, 2, 3}), N());
         },
         refused("fixed_costs and variable_costs must have the same number of values")},
        {"volume infinite", [&] { return ie_location_cost_volume(two, two, F(INF)); },
         refused("volume must be a finite number")},
        {"volume None", [&] { return ie_location_cost_volume(two, two, N()); },
         refused("volume must be a finite number")},
        {"volume negative", [&] { return ie_location_cost_volume(two, two, F(-1)); },
         refused("volume must not be negative")},
    });
}

TEST(FactorRating, WorkedExamplesAndTies) {
    check_rows({
        {"two sites, three factors",
         [] {
             // Site 1 scores 17.5 + 27 + 27 = 71.5 and site 2 scores 21.25 + 36 + 18 = 75.25. Rows
             // are sites and columns are factors.
             return ie_factor_rating(Fs({0.25, 0.45, 0.3}),
                                     L({Fs({70, 60, 90}), Fs({85, 80, 60})}));
         },
         scores(Fs({71.5, 75.25}), 2, 75.25)},
        {"three sites, four factors",
         [] {
             return ie_factor_rating(
                 Fs({0.1, 0.2, 0.3, 0.4}),
                 L({Fs({80, 70, 60, 50}), Fs({60, 70, 80, 90}), Fs({75, 75, 75, 75})}));
         },
         scores(Fs({60, 80, 75}), 2, 80)},
        {"all weights 0",
         [] {
             // Unlike the loads of the rectilinear location, weights that are all 0 are accepted;
             // every score is then 0 and the first site keeps the tie.
             return ie_factor_rating(Fs({0, 0}), L({Fs({1, 2}), Fs({3, 4})}));
         },
         scores(Fs({0, 0}), 1, 0)},
        {"a tie, then a later winner",
         [] {
             // The second site ties the first and does not replace it, while the third is strictly
             // higher and does.
             return ie_factor_rating(Fs({1}), L({Fs({5}), Fs({5}), Fs({7})}));
         },
         scores(Fs({5, 5, 7}), 3, 7)},
        {"negative scores tie",
         [] {
             // Negative scores are allowed although negative weights are not. The best must start
             // from the first site's score, because a start at 0 would never be beaten here.
             return ie_factor_rating(Fs({0.5, 0.5}), L({Fs({-2, -4}), Fs({-3, -3})}));
         },
         scores(Fs({-3, -3}), 1, -3)},
        // Typed 0.1 + 0.2 is 0.3, which 0.3 + 5e-13 beats; 0.3 + 0 ties it.
        {"a score higher by its last typed digit",
         [] {
             // Both scores are listed as 0.3, yet site 2 wins, so the winner cannot be worked out
             // again from the listed scores.
             return ie_factor_rating(Fs({1, 1}), L({Fs({0.1, 0.2}), Fs({0.3, 5e-13})}));
         },
         scores(Fs({0.3, 0.3}), 2, 0.3)},
        {"typed scores equal: the lower site",
         [] {
             return ie_factor_rating(Fs({1, 1}), L({Fs({0.1, 0.2}), Fs({0.3, 0})}));
         },
         scores(Fs({0.3, 0.3}), 1, 0.3)},
        {"one site", [] { return ie_factor_rating(Fs({2}), L({Fs({4})})); }, scores(Fs({8}), 1, 8)},
        {"rows may be tuples",
         [] {
             // The tuple also mixes an integer with a float. The score is 1 * 1 + 2 * 2 = 5, not
             // divided by the weights' sum of 3.
             return ie_factor_rating(Fs({1, 2}), L({T({I(1), F(2)})}));
         },
         scores(Fs({5}), 1, 5)},
    });
}

TEST(FactorRating, RefusalsInTheOrderOfTheChecks) {
    // A valid matrix of one site and two factors, so in the rows that use it the weights are at
    // fault.
    const RuntimeValue rows = L({Fs({1, 2})});
    check_rows({
        {"no weights", [&] { return ie_factor_rating(Fs({}), rows); },
         refused("weights needs at least 1 values")},
        {"weights not a list", [&] { return ie_factor_rating(F(1), rows); },
         refused("weights needs at least 1 values")},
        {"101 weights", [] { return ie_factor_rating(run_of(101, 1, 0), N()); },
         refused("weights takes at most 100 values")},
        {"an infinite weight",
         [&] {
             return ie_factor_rating(Fs({1, INF}), rows);
         },
         refused("weights must be a finite number")},
        {"a negative weight",
         [] {
             // The weights are checked through to their sign before the scores, None here, are
             // read.
             return ie_factor_rating(Fs({1, -1}), N());
         },
         refused("no value of weights may be negative")},
        {"no rows",
         [] {
             return ie_factor_rating(Fs({1, 1}), L({}));
         },
         refused("scores needs at least 1 rows")},
        {"scores not a list",
         [] {
             // A value that is no list gets the same text as an empty matrix; only a bad row
             // inside a list gets the matrix text.
             return ie_factor_rating(Fs({1, 1}), F(3));
         },
         refused("scores needs at least 1 rows")},
        {"a row not a list",
         [] {
             return ie_factor_rating(Fs({1, 1}), L({Fs({1, 2}), F(3)}));
         },
         refused("scores must be a matrix (a list of rows)")},
        {"an infinite score",
         [] {
             return ie_factor_rating(Fs({1, 1}), L({Fs({1, INF})}));
         },
         refused("scores must be a finite number")},
        // Each row is converted right after its own list check.
        {"a bad entry before a later bad row",
         [] {
             return ie_factor_rating(Fs({1, 1}), L({Fs({1, INF}), F(3)}));
         },
         refused("scores must be a finite number")},
        {"ragged rows",
         [] {
             // The second row also fails to match the two weights, but unequal rows are reported
             // before the column count.
             return ie_factor_rating(Fs({1, 1}), L({Fs({1, 2}), Fs({3})}));
         },
         refused("scores must be rectangular (rows of equal length)")},
        {"rows of the wrong length",
         [] {
             // The single row is rectangular by itself, so only the comparison with the two
             // weights can refuse it.
             return ie_factor_rating(Fs({1, 1}), L({Fs({1, 2, 3})}));
         },
         refused("scores must have 2 columns")},
        {"three weights, two columns",
         [] {
             // The number in the text is the count of weights, 2, not the width of the matrix, 3.
             return ie_factor_rating(Fs({0.25, 0.45}), L({Fs({70, 60, 90}), Fs({85, 80, 60})}));
         },
         refused("scores must have 2 columns")},
    });
}

// The product 1e300 * 1e300 passes the largest double and becomes infinite. The body still returns
// a result instead of refusing, and the infinity shows up in its description.
TEST(SiteSelection, OverflowIsLeftToTheResultCheck) {
    const RuntimeResult r = ie_location_cost_volume(Fs({1, 1}), Fs({1e300, 1e300}), F(1e300));
    // Stops the test if the call was refused, since the next line dereferences the result.
    ASSERT_TRUE(r);
    EXPECT_NE(describe(*r).find("inf"), std::string::npos) << describe(*r);
}

}  // namespace
}  // namespace ie::procedures
