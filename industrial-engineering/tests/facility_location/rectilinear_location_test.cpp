// The weighted-median location: worked examples, ties found and missed by the
// exact float comparison, and the texts of the tie refusal.
#include "procedures/facility_location/rectilinear_location.h"

#include <gtest/gtest.h>

#include <string>

#include "facility_location/demand_points.h"

namespace ie::procedures {
namespace {

using namespace facility_location_testing;

// Each test hands check_rows a table whose rows hold a label, a deferred call of
// ie_rectilinear_location and the outcome expected. A solved row is built by place, and a row
// where half the load falls exactly between two different coordinates by not_unique. The x and y
// medians are found separately over the same weights, so a row can pass on one axis and be refused
// on the other. The last test calls weighted_median_location directly, on one axis.
Expect place(double x, double y, double total) {
    return ok(D({{S("x"), F(x)}, {S("y"), F(y)}, {S("total_weighted_distance"), F(total)}}));
}

// The ends are passed as text, not as numbers, so a row also pins how the refusal prints them,
// such as 1e+06 for 1000000.
Expect not_unique(const char* from, const char* to) {
    return refused(std::string("every value between ") + from + " and " + to +
                   " is optimal (the median is not unique)");
}

TEST(RectilinearLocation, WorkedExamples) {
    check_rows({
        {"four points",
         [] {
             // The loads total 11, so the half is 5.5. In x order the running total is 1 at 1 and
             // 6 at 3; in y order it is 5 at 2 and 6 at 4. The distance is 18 along x plus 29
             // along y, 47.
             return ie_rectilinear_location(Fs({3, 8, 5, 1}), Fs({2, 6, 9, 4}), Fs({5, 2, 3, 1}));
         },
         place(3, 4, 47)},
        {"four larger points",
         [] {
             return ie_rectilinear_location(Fs({30, 90, 130, 60}), Fs({120, 110, 130, 40}),
                                            Fs({2000, 1000, 1500, 2000}));
         },
         place(60, 120, 380000)},
        {"one point", [] { return ie_rectilinear_location(Fs({7}), Fs({-2}), Fs({4})); },
         place(7, -2, 0)},
        {"a zero load does not count",
         [] {
             // The running total is still 0 at coordinate 1, below the half of 0.5, and reaches 1
             // at coordinate 2.
             return ie_rectilinear_location(Fs({1, 2, 3}), Fs({1, 2, 3}), Fs({0, 1, 0}));
         },
         place(2, 2, 0)},
        {"equal coordinates at the tie pass",
         [] {
             // The first load alone meets the half of 1, but the next coordinate in order is
             // equal, so the interval shrinks to one value and nothing is refused.
             return ie_rectilinear_location(Fs({2, 2}), Fs({5, 5}), Fs({1, 1}));
         },
         place(2, 5, 0)},
        // The typed 0.1 + 0.2 is the half 0.3, though the doubles' sum is
        // 0.30000000000000004: a tie, as with loads 1, 2 and 3.
        {"a tie the floats miss is a tie",
         [] {
             return ie_rectilinear_location(Fs({1, 2, 3}), Fs({5, 5, 5}), Fs({0.1, 0.2, 0.3}));
         },
         not_unique("2", "3")},
    });
}

// A weight far below the others is absorbed by the float running total and by
// the half, which then meet; the exact totals do not, and the median is one
// value.
TEST(RectilinearLocation, TiesOnlyOfTheFloats) {
    check_rows({
        {"the last weight 1e-300 puts the exact total past the half at x = 3",
         [] {
             // In x order the running total at 3 is 5 + 1e-300 against a half of 5 + 5e-301. As
             // doubles both are 5, which would look like a tie between 3 and 5.
             return ie_rectilinear_location(Fs({3, 8, 5, 1}), Fs({2, 6, 9, 4}),
                                            Fs({5, 2, 3, 1e-300}));
         },
         place(3, 4, 45)},
        {"the first weight 1e-310 puts it past the half at y = 6",
         [] {
             return ie_rectilinear_location(Fs({3, 8, 5, 1}), Fs({2, 6, 9, 4}),
                                            Fs({1e-310, 2, 3, 1}));
         },
         place(5, 6, 21)},
        {"weights 5, 2, 3, 1 times the smallest subnormal: the half rounds to a total",
         [] {
             // Counted in units of 5e-324 the loads total 11. The half, 5.5 units, has no double
             // and rounds to 6, which is just the running total at x = 3.
             return ie_rectilinear_location(Fs({3, 8, 5, 1}), Fs({2, 6, 9, 4}),
                                            Fs({2.5e-323, 1e-323, 1.5e-323, 5e-324}));
         },
         place(3, 4, 47 * 5e-324)},
    });
    // Equal loads tie exactly, at any magnitude.
    EXPECT_TRUE(matches(ie_rectilinear_location(Fs({3, 8, 5, 1}), Fs({2, 6, 9, 4}),
                                                Fs({1e-300, 1e-300, 1e-300, 1e-300})),
                        not_unique("3", "5")));
}

TEST(RectilinearLocation, WholeIntervalsRefused) {
    check_rows({
        {"two equal loads",
         [] {
             return ie_rectilinear_location(Fs({1, 3}), Fs({0, 0}), Fs({1, 1}));
         },
         not_unique("1", "3")},
        {"x passes, y refused",
         [] {
             // Both axes tie at the half, but only y has two different coordinates around it.
             return ie_rectilinear_location(Fs({2, 2}), Fs({5, 7}), Fs({1, 1}));
         },
         not_unique("5", "7")},
        {"x refused first",
         [] {
             // Both axes are ambiguous here; the refusal names the x interval, so x is settled
             // before y.
             return ie_rectilinear_location(Fs({1, 3}), Fs({5, 7}), Fs({1, 1}));
         },
         not_unique("1", "3")},
        {"the next coordinate named though it carries no load",
         [] {
             // The running total equals the half of 1 at coordinate 1. The upper end is the next
             // coordinate in sorted order, 2, not the next one with a load, 3.
             return ie_rectilinear_location(Fs({1, 2, 3}), Fs({0, 0, 0}), Fs({1, 0, 1}));
         },
         not_unique("1", "2")},
        {"sorted first",
         [] {
             // In sorted order the loads 1 and 2 add up to the half of 3 at coordinate 2. In the
             // order given, the first load would already meet it at coordinate 3.
             return ie_rectilinear_location(Fs({3, 1, 2}), Fs({0, 0, 0}), Fs({3, 1, 2}));
         },
         not_unique("2", "3")},
        {"fractions",
         [] {
             return ie_rectilinear_location(Fs({0.5, 2.5, 1.5}), Fs({0, 0, 0}), Fs({1, 2, 1}));
         },
         not_unique("1.5", "2.5")},
        {"six significant digits",
         [] {
             return ie_rectilinear_location(Fs({1000000, 3000000}), Fs({0, 0}), Fs({1, 1}));
         },
         not_unique("1e+06", "3e+06")},
        {"a tie the floats see",
         [] {
             return ie_rectilinear_location(Fs({1, 2, 3}), Fs({5, 5, 5}), Fs({1, 2, 3}));
         },
         not_unique("2", "3")},
        {"negative and long coordinates",
         [] {
             return ie_rectilinear_location(Fs({-0.000012345678, 123456789}), Fs({0, 0}),
                                            Fs({2, 2}));
         },
         not_unique("-1.23457e-05", "1.23457e+08")},
    });
}

// Bad input must be refused with its own text before a median is sought. The empty x row also has
// unequal lengths, so it fixes that the count is checked before the lengths.
TEST(RectilinearLocation, TheSharedChecksComeFirst) {
    check_rows({
        {"every weight 0",
         [] {
             return ie_rectilinear_location(Fs({3, 8}), Fs({2, 6}), Fs({0, 0}));
         },
         refused("the weights must not all be 0")},
        {"x empty", [] { return ie_rectilinear_location(Fs({}), Fs({1}), Fs({1})); },
         refused("x needs at least 1 values")},
        {"lengths differ",
         [] {
             return ie_rectilinear_location(Fs({1, 2}), Fs({1}), Fs({1, 1}));
         },
         refused("x, y and weights must have the same number of values")},
        {"a negative weight",
         [] {
             return ie_rectilinear_location(Fs({1, 2}), Fs({1, 2}), Fs({1, -2}));
         },
         refused("no value of weights may be negative")},
    });
}

// The same weights serve the x median, the y median and the distance. Sorting them in place would
// pair loads with the wrong points on the second axis.
TEST(WeightedMedianLocation, ReadsItsListsWithoutReorderingThem) {
    const RuntimeValue values = Fs({3, 1, 2});
    const RuntimeValue weights = Fs({1, 1, 5});
    // The loads total 7, so the half is 3.5: the running total is 1 at value 1 and 6 at value 2.
    const Val median = weighted_median_location(values, weights);
    ASSERT_TRUE(median);
    EXPECT_TRUE(same_value(median.value(), F(2)));
    EXPECT_TRUE(same_value(values, Fs({3, 1, 2})));
    EXPECT_TRUE(same_value(weights, Fs({1, 1, 5})));
}

}  // namespace
}  // namespace ie::procedures
