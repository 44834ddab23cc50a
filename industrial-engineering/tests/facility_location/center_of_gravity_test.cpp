// The shared check of demand points and the centre of gravity: worked examples
// to the last digit and every refusal, in the order the checks run.
#include "procedures/facility_location/center_of_gravity.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "facility_location/demand_points.h"

namespace ie::procedures {
namespace {

using namespace facility_location_testing;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Builds the expected success from the three outputs, in the order x, y, total weight. The rows
// give at most 12 significant digits, matching the rounding of the finished outputs.
Expect centre(double x, double y, double total) {
    return ok(D({{S("x"), F(x)}, {S("y"), F(y)}, {S("total_weight"), F(total)}}));
}

TEST(CenterOfGravity, WorkedExamples) {
    check_rows({
        {"four points",
         [] {
             // The loads total 6000. The x moments are 60000 + 90000 + 130000 + 120000 = 400000,
             // giving 66.67; the y moments sum to 560000, giving 93.33.
             return ie_center_of_gravity(Fs({30, 90, 130, 60}), Fs({120, 110, 130, 40}),
                                         Fs({2000, 1000, 1000, 2000}));
         },
         centre(66.6666666667, 93.3333333333, 6000)},
        {"three points",
         [] {
             return ie_center_of_gravity(Fs({2, 6, 8}), Fs({3, 9, 4}), Fs({400, 300, 200}));
         },
         centre(4.66666666667, 5.22222222222, 900)},
        {"one point", [] { return ie_center_of_gravity(Fs({5}), Fs({7}), Fs({3})); },
         centre(5, 7, 3)},
        {"a zero load counts for nothing",
         [] {
             // The first point adds 0 to the moments and to the total, so the centre is 10 / 1 =
             // 10, not the midpoint 5. A zero load is accepted as long as another load is
             // positive.
             return ie_center_of_gravity(Fs({0, 10}), Fs({0, 0}), Fs({0, 1}));
         },
         centre(10, 0, 1)},
        // 0.6 / 3 is 0.19999999999999998; the 12-digit finishing gives 0.2.
        {"the last bit of a division rounded away",
         [] {
             return ie_center_of_gravity(Fs({0.1, 0.2, 0.3}), Fs({1, 1, 1}), Fs({1, 1, 1}));
         },
         centre(0.2, 1, 3)},
        {"ints are numbers too",
         [] {
             // Integers and floats may be mixed within one list: y is (1 + 3) / 2 = 2.
             return ie_center_of_gravity(L({I(2), I(4)}), L({I(1), F(3)}), L({I(1), I(1)}));
         },
         centre(3, 2, 2)},
        {"negative coordinates, negative zero made zero",
         [] {
             // A sum of negative zeros is itself negative zero, and so is its half; the expected y
             // is plain 0.
             return ie_center_of_gravity(Fs({-4, 4}), Fs({-0.0, -0.0}), Fs({1, 1}));
         },
         centre(0, 0, 2)},
        {"10000 points",
         [] {
             // The largest length accepted, since 10001 is refused below. The x values run from 0
             // to 9999 with equal loads, so their mean is 4999.5.
             return ie_center_of_gravity(run_of(10000, 0, 1), run_of(10000, 5, 0),
                                         run_of(10000, 1, 0));
         },
         centre(4999.5, 5, 10000)},
    });
}

TEST(CenterOfGravity, RefusalsInTheOrderOfTheChecks) {
    // A valid list for the arguments that are not under test. The lambdas capture it by reference,
    // so it has to outlive the check_rows call.
    const RuntimeValue ok3 = Fs({1, 2, 3});
    check_rows({
        {"x empty", [&] { return ie_center_of_gravity(Fs({}), ok3, ok3); },
         refused("x needs at least 1 values")},
        {"x not a list", [&] { return ie_center_of_gravity(F(1), ok3, ok3); },
         refused("x needs at least 1 values")},
        {"x None", [&] { return ie_center_of_gravity(N(), N(), N()); },
         refused("x needs at least 1 values")},
        {"10001 x values, before y and weights",
         [] { return ie_center_of_gravity(run_of(10001, 0, 1), N(), Fs({-1})); },
         refused("x takes at most 10000 values")},
        {"an infinite x",
         [&] {
             // y is None here, yet the refusal names x: the finite check on x comes before even
             // the count check on y.
             return ie_center_of_gravity(Fs({1, INF, 3}), N(), ok3);
         },
         refused("x must be a finite number")},
        {"a NaN x", [&] { return ie_center_of_gravity(Fs({NaN}), ok3, ok3); },
         refused("x must be a finite number")},
        {"a text x", [&] { return ie_center_of_gravity(L({S("1")}), ok3, ok3); },
         refused("x must be a finite number")},
        {"a bool x", [&] { return ie_center_of_gravity(L({B(true)}), ok3, ok3); },
         refused("x must be a finite number")},
        {"y empty", [&] { return ie_center_of_gravity(ok3, L({}), ok3); },
         refused("y needs at least 1 values")},
        {"10001 y values", [&] { return ie_center_of_gravity(ok3, run_of(10001, 0, 1), ok3); },
         refused("y takes at most 10000 values")},
        {"an infinite y", [&] { return ie_center_of_gravity(ok3, Fs({-INF}), ok3); },
         refused("y must be a finite number")},
        {"weights empty", [&] { return ie_center_of_gravity(ok3, ok3, Fs({})); },
         refused("weights needs at least 1 values")},
        {"10001 weights", [&] { return ie_center_of_gravity(ok3, ok3, run_of(10001, 1, 0)); },
         refused("weights takes at most 10000 values")},
        {"an infinite weight",
         [&] {
             return ie_center_of_gravity(ok3, ok3, Fs({1, INF}));
         },
         refused("weights must be a finite number")},
        {"the finite check over the whole list before the sign",
         [&] {
             // A single pass testing sign and finiteness together would meet -1 first and report
             // the negative weight. The list is also shorter than x and y, so the length check
             // must come later still.
             return ie_center_of_gravity(ok3, ok3, Fs({-1, INF}));
         },
         refused("weights must be a finite number")},
        {"a negative weight before the total",
         [&] {
             // Three checks could refuse this input: a negative value, a length of 2 against 3,
             // and a total of 0. The sign is reported, so it is tested ahead of the other two.
             return ie_center_of_gravity(ok3, ok3, Fs({1, -1}));
         },
         refused("no value of weights may be negative")},
        {"lengths differ (x and y)",
         [] {
             // x and weights both have two values, so comparing just those two would miss the
             // mismatch; y has to be compared as well.
             return ie_center_of_gravity(Fs({30, 90}), Fs({120, 110, 130}), Fs({2000, 1000}));
         },
         refused("x, y and weights must have the same number of values")},
        {"lengths differ (y and weights)",
         [&] {
             return ie_center_of_gravity(ok3, ok3, Fs({1, 1}));
         },
         refused("x, y and weights must have the same number of values")},
        {"lengths before the total", [&] { return ie_center_of_gravity(ok3, ok3, Fs({0})); },
         refused("x, y and weights must have the same number of values")},
        {"every weight 0",
         [] {
             // With a total of 0 the centre would be 0 / 0, so this is refused before the
             // division.
             return ie_center_of_gravity(Fs({1, 2}), Fs({1, 2}), Fs({0, 0}));
         },
         refused("the weights must not all be 0")},
        {"negative zeros are zeros",
         [] {
             // -0.0 is not less than 0, so it passes the sign check and is caught by the total
             // instead.
             return ie_center_of_gravity(Fs({1, 2}), Fs({1, 2}), Fs({-0.0, 0}));
         },
         refused("the weights must not all be 0")},
    });
}

// The procedure itself does not refuse an overflowing total: it returns a value holding infinity,
// and rejecting that is left to its caller.
TEST(CenterOfGravity, OverflowIsLeftToTheResultCheck) {
    // The loads' total is an output past the largest double.
    const RuntimeResult r =
        ie_center_of_gravity(Fs({1e300, 1e300}), Fs({0, 0}), Fs({DBL_MAX, DBL_MAX}));
    // Needed before the dereference below, and it also pins that the overflow comes back as a
    // value, not as a refusal.
    ASSERT_TRUE(r);
    EXPECT_NE(describe(*r).find("inf"), std::string::npos) << describe(*r);
}

// Moments or their sums past the float range while every output is in it: the
// same steps on coordinates and loads brought near 1 by powers of two.
// Expected values from a 60-digit evaluation.
TEST(CenterOfGravity, MomentsPastTheLargestDouble) {
    check_rows({
        {"moments of 1e310 and 1e300",
         [] {
             // 1e300 * 1e10 is 1e310, past the limit of about 1.8e308, yet the mean of two equal
             // coordinates is still 1e300. The total, 10000000001, has 11 digits and so survives
             // the 12-digit rounding.
             return ie_center_of_gravity(Fs({1e300, 1e300}), Fs({0, 0}), Fs({1e10, 1}));
         },
         centre(1e300, 0, 10000000001)},
        {"the largest double as a coordinate",
         [] {
             // The first point carries 2000 of 6000, so x is a third of the largest double, about
             // 5.99e307; the other points are far too small to show. y is unchanged from the
             // four-point example.
             return ie_center_of_gravity(Fs({DBL_MAX, 90, 130, 60}), Fs({120, 110, 130, 40}),
                                         Fs({2000, 1000, 1000, 2000}));
         },
         centre(5.99231044954e+307, 93.3333333333, 6000)},
        {"the largest double as a load",
         [] {
             // The other loads are negligible beside this one, so the centre falls on the first
             // point. Adding them leaves the total at the largest double, which rounds down at 12
             // digits and so stays finite.
             return ie_center_of_gravity(Fs({30, 90, 130, 60}), Fs({120, 110, 130, 40}),
                                         Fs({DBL_MAX, 1000, 1000, 2000}));
         },
         centre(30, 120, 1.79769313486e+308)},
    });
}

}  // namespace
}  // namespace ie::procedures
