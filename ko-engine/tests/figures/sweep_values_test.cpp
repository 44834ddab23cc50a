/*
 * Checks how a sweep axis, meaning one input to vary around the user's value, turns into a range,
 * a list of values, an order to run them in and finally a changed copy of the inputs. Small
 * builders make the axes: scalar() gives the plain one, and the others set further fields on top
 * of it. The larger tests are tables whose label is printed on failure, so a case can be added
 * without new code. The last two tests send a value through with_varied_input and look at both the
 * copy and the source list.
 */
#include "figures/sweep_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ko::figures {
namespace {

using Values = std::vector<double>;
using Range = std::pair<double, double>;

// The base of the other builders: fields not set here keep the defaults of SweepAxis, so a change
// of those defaults shows up in nearly every case below.
SweepAxis scalar(double v) {
    SweepAxis axis;
    axis.input_name = "x";
    axis.user_value = v;
    return axis;
}

SweepAxis integer_axis(double v) {
    SweepAxis axis = scalar(v);
    axis.integer = true;
    return axis;
}

SweepAxis logarithmic(double v) {
    SweepAxis axis = scalar(v);
    axis.logarithmic = true;
    return axis;
}

// Takes the axis by value, so it can wrap the result of another builder. A nullopt leaves that
// side open.
SweepAxis bounded(SweepAxis axis, std::optional<double> lower, std::optional<double> upper) {
    axis.lower_bound = lower;
    axis.upper_bound = upper;
    return axis;
}

SweepAxis stepped(double v, double s) {
    SweepAxis axis = scalar(v);
    axis.step = s;
    return axis;
}

// The expected ranges sit around the user's value. Real 8 gives 8 ± 6 and real -4 gives -4 ± 3,
// three quarters of the magnitude, while 0 has no magnitude and gets ± 1. Integer 3 reaches up by
// 4 to 7, but its lower end stops at 0 instead of -1, as the value is not negative; signed_values
// lifts that stop. A step of 0.5 around 2 reaches 8 steps to either side, -2 to 6.
TEST(SweepRange, FollowsTheAxisKind) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SweepAxis signed_axis = scalar(-2);
    signed_axis.signed_values = true;
    SweepAxis signed_zero = scalar(0);
    signed_zero.signed_values = true;
    // Zero has no place on a logarithmic scale, so the axis is expected to fall back to the range
    // of its plain kind: 0 to 4 for an integer, -1 to 1 for a real.
    SweepAxis log_zero_integer = integer_axis(0);
    log_zero_integer.logarithmic = true;
    const struct {
        const char* what;
        SweepAxis axis;
        Range range;
    } cases[] = {
        {"integer 3", integer_axis(3), {0, 7}},
        {"integer 50", integer_axis(50), {30, 70}},
        {"integer -6", integer_axis(-6), {-11, -1}},
        {"real 0", scalar(0), {-1, 1}},
        {"real -4", scalar(-4), {-7, -1}},
        {"real 8", scalar(8), {2, 14}},
        {"log 2", logarithmic(2), {0.2, 20}},
        {"log 0 real", logarithmic(0), {-1, 1}},
        {"log 0 integer", log_zero_integer, {0, 4}},
        {"signed -2", signed_axis, {-6, 2}},
        {"signed 0", signed_zero, {-3, 3}},
        {"step", stepped(2, 0.5), {-2, 6}},
        {"lower bound above hi, real", bounded(scalar(2), 5, std::nullopt), {5, 6}},
        {"lower bound above hi, integer", bounded(integer_axis(-1), 5, std::nullopt), {5, 9}},
        {"both bounds", bounded(scalar(8), 4, 10), {4, 10}},
        {"bounds that are no number", bounded(scalar(8), nan, nan), {2, 14}},
    };
    // The pairs are compared exactly, without a tolerance, so even a rounding difference in an end
    // of the range fails here.
    for (const auto& c : cases)
        EXPECT_EQ(sweep_range(c.axis), c.range) << c.what;
}

// n is a guide and not the exact length. Real 8 with n = 4 gives 2, 6, 10, 14 and then takes in
// the user's 8, five values in all. With the bound 33, steps of 5 run from 33 to 68, as 73 would
// pass 70, and 50 is put in at its sorted place. A stepped axis stays on the user's own grid: n =
// 9 goes 4 steps to each side of 2, 0 to 4, and the bound cuts it at 3.
TEST(SweepValues, CoverTheRangeWithTheUserValue) {
    SweepAxis explicit_axis = scalar(10);
    explicit_axis.explicit_values = Values{7, 13};
    // The infinity is dropped and 10 is already listed, so nothing is added or sorted. In the list
    // above, 10 is missing and goes between 7 and 13.
    SweepAxis explicit_unsorted = scalar(10);
    explicit_unsorted.explicit_values = Values{13, 10, 7, std::numeric_limits<double>::infinity()};
    // Once the NaN is dropped the list is empty, and the user's value alone remains.
    SweepAxis explicit_none = scalar(10);
    explicit_none.explicit_values = Values{std::numeric_limits<double>::quiet_NaN()};
    const struct {
        const char* what;
        SweepAxis axis;
        std::size_t n;
        Values values;
    } cases[] = {
        {"integer 3", integer_axis(3), 9, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"integer 50", integer_axis(50), 9, {30, 35, 40, 45, 50, 55, 60, 65, 70}},
        {"integer, bound shifts the grid",
         bounded(integer_axis(50), 33, std::nullopt),
         9,
         {33, 38, 43, 48, 50, 53, 58, 63, 68}},
        {"real 0", scalar(0), 5, {-1, -0.5, 0, 0.5, 1}},
        {"real 8, value added", scalar(8), 4, {2, 6, 8, 10, 14}},
        {"log 2", logarithmic(2), 3, {0.2, 2, 20}},
        {"step within a bound",
         bounded(stepped(2, 0.5), std::nullopt, 3),
         9,
         {0, 0.5, 1, 1.5, 2, 2.5, 3}},
        {"step, n of 16 or more",
         stepped(0, 1),
         40,
         {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"explicit, value added", explicit_axis, 3, {7, 10, 13}},
        {"explicit keeps its order", explicit_unsorted, 3, {13, 10, 7}},
        {"explicit without a finite value", explicit_none, 3, {10}},
    };
    for (const auto& c : cases) {
        const Values values = sweep_values(c.axis, c.n);
        // Must stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(values.size(), c.values.size()) << c.what;
        // The tolerance is relative above 1 and absolute below it, so an expected 0 still has room
        // for rounding.
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.values[i], 1e-12 * std::max(1.0, std::fabs(c.values[i])))
                << c.what << " #" << i;
    }
}

// The leading NaN tells filtering first from cutting first: were it counted among the 64, the last
// value would be 62 and not 63. The n of 3 does not shorten an explicit list.
TEST(SweepValues, ExplicitListsKeepAtMost64FiniteValues) {
    SweepAxis axis = scalar(0);
    Values many{std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 70; ++i)
        many.push_back(i);
    axis.explicit_values = many;
    const Values values = sweep_values(axis, 3);
    ASSERT_EQ(values.size(), 64u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 63);
}

TEST(ThinValues, KeepsEvenlySpreadPositions) {
    EXPECT_EQ(thin_values({0, 1, 2, 3, 4, 5, 6}, 5), (Values{0, 1, 3, 4, 6}));
    EXPECT_EQ(thin_values({0, 1, 2, 3, 4, 5, 6}, 2), (Values{0, 6}));
    EXPECT_EQ(thin_values({0, 1, 2}, 3), (Values{0, 1, 2}));
    EXPECT_EQ(thin_values({0, 1, 2}, 8), (Values{0, 1, 2}));
}

// Running values in this order means that stopping early still leaves points spread over the whole
// range. For 9 the ends 0 and 8 come first, then 4, then 2 and 6, then the odd positions.
TEST(BisectionOrder, EndsThenMidpointsBreadthFirst) {
    using Order = std::vector<std::size_t>;
    EXPECT_EQ(bisection_order(0), Order{});
    EXPECT_EQ(bisection_order(1), Order{0});
    EXPECT_EQ(bisection_order(2), (Order{0, 1}));
    EXPECT_EQ(bisection_order(5), (Order{0, 4, 2, 1, 3}));
    EXPECT_EQ(bisection_order(9), (Order{0, 8, 4, 2, 6, 1, 3, 5, 7}));
    for (std::size_t n : {3u, 41u, 64u}) {  // a permutation of 0 .. n-1
        Order order = bisection_order(n);
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(order[i], i) << n;
    }
}

// The result is a 64-bit integer, and converting a double outside its range is undefined in C++,
// so large values must be clamped first: 1e19 lies above the maximum of about 9.2e18. NaN has no
// nearest integer and gives 0.
TEST(Nearest, RoundsHalvesAwayAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(nearest(14.6), 15);
    EXPECT_EQ(nearest(2.5), 3);
    EXPECT_EQ(nearest(-2.5), -3);
    EXPECT_EQ(nearest(-0.4), 0);
    EXPECT_EQ(nearest(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(nearest(inf), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(nearest(1e19), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(nearest(-inf), std::numeric_limits<std::int64_t>::min());
}

// Puts the varied input second, behind one that must not change, and starts it as a real number,
// so a text in the result proves that the value was replaced.
std::string varied(const SweepAxis& axis, double x) {
    const std::vector<coerce::GivenInput> given{{"other", coerce::GivenValue::integer(4)},
                                                {axis.input_name, coerce::GivenValue::real(0.0)}};
    const auto copy = with_varied_input(given, axis, x);
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_EQ(*copy[0].value.as_int(), 4);       // the others untouched
    EXPECT_EQ(*given[1].value.as_float(), 0.0);  // the given list untouched
    const std::string* text = copy[1].value.as_text();
    return text ? *text : "<not a text>";
}

TEST(WithVariedInput, WritesTheValueAsTheUserWouldType) {
    SweepAxis vector_axis = scalar(2);
    vector_axis.axis_kind = AxisKind::entry;
    vector_axis.entry_index = 1;
    vector_axis.vector_values = {1, 2, 3};
    // Entries are counted row by row: with 2 columns, index 3 is the second cell of the second
    // row, which is why 4 becomes 0.5 in "1.0 2.0; 3.0 0.5".
    SweepAxis matrix_axis = scalar(4);
    matrix_axis.axis_kind = AxisKind::entry;
    matrix_axis.entry_index = 3;
    matrix_axis.vector_values = {1, 2, 3, 4};
    matrix_axis.matrix_columns = 2;
    SweepAxis ragged_matrix = matrix_axis;
    ragged_matrix.vector_values = {1, 2, 3, 4, 5};
    ragged_matrix.matrix_columns = 0;
    // The end position is exclusive: characters 6 and 7 of the text are "12", and what stands
    // around them is kept. The number is written as a whole one, so 14.6 becomes 15.
    SweepAxis in_text = scalar(12);
    in_text.number_text = "order 12 units";
    in_text.number_start = 6;
    in_text.number_end = 8;
    SweepAxis with_unit = scalar(5);
    with_unit.input_unit = "h";
    const struct {
        const char* what;
        SweepAxis axis;
        double x;
        std::string text;
    } cases[] = {
        {"vector entry", vector_axis, 2.5, "1.0, 2.5, 3.0"},
        {"matrix cell", matrix_axis, 0.5, "1.0 2.0; 3.0 0.5"},
        {"matrix of 0 columns counts 1", ragged_matrix, 1e-7, "1.0; 2.0; 3.0; 1e-07; 5.0"},
        {"number in a text", in_text, 14.6, "order 15 units"},
        {"number in a text, half away from zero", in_text, -2.5, "order -3 units"},
        {"integer", integer_axis(3), 6.5, "7"},
        {"real with a unit", with_unit, 7.5, "7.5 h"},
        {"real without a unit", scalar(5), 7.5, "7.5"},
        {"real, whole", scalar(5), 7, "7.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(varied(c.axis, c.x), c.text) << c.what;
}

// An unknown name is no error, and no input is appended for it.
TEST(WithVariedInput, LeavesACopyWhenNoInputHasTheName) {
    SweepAxis axis = scalar(1);
    axis.input_name = "missing";
    const std::vector<coerce::GivenInput> given{{"x", coerce::GivenValue::real(1.0)}};
    const auto copy = with_varied_input(given, axis, 3);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].name, "x");
    EXPECT_EQ(*copy[0].value.as_float(), 1.0);
}

}  // namespace
}  // namespace ko::figures
