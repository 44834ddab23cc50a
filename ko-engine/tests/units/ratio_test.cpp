/*
 * Pins down exact arithmetic on fractions of two 64-bit integers. Tables of inputs go through
 * make_ratio, is_canonical and the add, subtract and multiply functions, and each result is
 * compared with an optional. A value means the reduced fraction with a positive denominator,
 * nullopt that no such 64-bit fraction exists. Many rows sit on or next to the ends of the int64_t
 * range, where a negation or a product would overflow if it were done carelessly.
 */
#include "units/ratio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "units/unit_test_support.h"

namespace ko::units {
namespace {

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

struct MakeRow {
    std::int64_t n;
    std::int64_t d;
    std::optional<Ratio> expected;
};

TEST(MakeRatio, ReducesAndMovesTheSignToTheNumerator) {
    // MIN/MIN is the hard row for the reduction: the common divisor is 2^63, which int64_t cannot
    // hold, yet the answer is plainly 1/1.
    const MakeRow rows[] = {
        {4, 6, Ratio{2, 3}},
        {-4, 6, Ratio{-2, 3}},
        {4, -6, Ratio{-2, 3}},
        {-4, -6, Ratio{2, 3}},
        {0, 5, Ratio{0, 1}},
        {0, -5, Ratio{0, 1}},
        {7, 1, Ratio{7, 1}},
        {MAX, MAX, Ratio{1, 1}},
        {MIN, MIN, Ratio{1, 1}},
        {MIN, 1, Ratio{MIN, 1}},
        {MIN, 2, Ratio{MIN / 2, 1}},
        // Reduced before the sign moves: -2/-2^63 is 1/2^62.
        {-2, MIN, Ratio{1, std::int64_t{1} << 62}},
        {2, MIN, Ratio{-1, std::int64_t{1} << 62}},
        {MIN, -2, Ratio{std::int64_t{1} << 62, 1}},
    };
    for (const MakeRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.n << "/" << row.d);
        EXPECT_EQ(make_ratio(row.n, row.d), row.expected);
    }
}

TEST(MakeRatio, RefusesZeroDenominatorsAndValuesWithoutA64BitForm) {
    const MakeRow rows[] = {
        {1, 0, std::nullopt},    {0, 0, std::nullopt},
        {1, MIN, std::nullopt},   // -1/2^63: the denominator 2^63 does not fit
        {MIN, -1, std::nullopt},  // 2^63 does not fit as a numerator
        {-1, MIN, std::nullopt},  // 1/2^63
    };
    for (const MakeRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.n << "/" << row.d);
        EXPECT_EQ(make_ratio(row.n, row.d), row.expected);
    }
}

// The fractions are built directly as aggregates, because make_ratio would reduce or refuse the
// bad shapes before is_canonical could see them.
TEST(IsCanonical, NamesEachForbiddenShape) {
    EXPECT_TRUE(is_canonical(Ratio{0, 1}));
    EXPECT_TRUE(is_canonical(Ratio{-3, 2}));
    EXPECT_TRUE(is_canonical(Ratio{MIN, 1}));
    EXPECT_FALSE(is_canonical(Ratio{0, 2}));   // zero must be 0/1
    EXPECT_FALSE(is_canonical(Ratio{2, 4}));   // not reduced
    EXPECT_FALSE(is_canonical(Ratio{1, -2}));  // sign in the denominator
    EXPECT_FALSE(is_canonical(Ratio{1, 0}));
}

// One pair of operands with a separate expectation for each operation, since one may overflow
// while another is exact: for MAX and MAX the sum and the product are refused, but the difference
// is 0/1.
struct ArithmeticRow {
    Ratio a;
    Ratio b;
    std::optional<Ratio> sum;
    std::optional<Ratio> difference;
    std::optional<Ratio> product;
};

TEST(RatioArithmetic, ExactResultsInCanonicalForm) {
    // Results must be reduced again after the operation: -3/2 minus 3/2 is -6/2 and has to come
    // out as -3/1, and 1/2 minus 1/2 as 0/1.
    const ArithmeticRow rows[] = {
        {{1, 2}, {1, 3}, Ratio{5, 6}, Ratio{1, 6}, Ratio{1, 6}},
        {{1, 2}, {1, 2}, Ratio{1, 1}, Ratio{0, 1}, Ratio{1, 4}},
        {{-3, 2}, {3, 2}, Ratio{0, 1}, Ratio{-3, 1}, Ratio{-9, 4}},
        {{2, 1}, {-1, 1}, Ratio{1, 1}, Ratio{3, 1}, Ratio{-2, 1}},
        {{0, 1}, {5, 7}, Ratio{5, 7}, Ratio{-5, 7}, Ratio{0, 1}},
        {{MAX, 1}, {0, 1}, Ratio{MAX, 1}, Ratio{MAX, 1}, Ratio{0, 1}},
        {{MIN, 1}, {0, 1}, Ratio{MIN, 1}, Ratio{MIN, 1}, Ratio{0, 1}},
        {{MAX, 1}, {MAX, 1}, std::nullopt, Ratio{0, 1}, std::nullopt},
    };
    for (const ArithmeticRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.a.numerator << "/" << row.a.denominator << " and "
                                          << row.b.numerator << "/" << row.b.denominator);
        EXPECT_EQ(ratio_add(row.a, row.b), row.sum);
        EXPECT_EQ(ratio_sub(row.a, row.b), row.difference);
        EXPECT_EQ(ratio_mul(row.a, row.b), row.product);
    }
}

TEST(RatioArithmetic, OverflowGivesNothing) {
    EXPECT_EQ(ratio_add({MAX, 1}, {1, 1}), std::nullopt);
    // One below MIN; the mirror image of MAX + 1 above.
    EXPECT_EQ(ratio_sub({MIN, 1}, {1, 1}), std::nullopt);
    EXPECT_EQ(ratio_sub({0, 1}, {MIN, 1}), std::nullopt);  // -INT64_MIN
    // The product is 2^63, one more than MAX. Both operand orders are tested so that a check on
    // one side only is not enough.
    EXPECT_EQ(ratio_mul({MIN, 1}, {-1, 1}), std::nullopt);
    EXPECT_EQ(ratio_mul({-1, 1}, {MIN, 1}), std::nullopt);
    EXPECT_EQ(ratio_mul({1, 3037000500}, {1, 3037000500}), std::nullopt);  // denominator > 2^63
    // MAX and MAX - 1 are neighbours and share no factor, so the sum keeps their product, close to
    // 2^126, as its denominator and cannot be reduced into range.
    EXPECT_EQ(ratio_add({1, MAX}, {1, MAX - 1}), std::nullopt);
    // The same sizes that stay in range are exact.
    EXPECT_EQ(ratio_mul({1, 3037000499}, {1, 3037000499}),
              (Ratio{1, std::int64_t{3037000499} * 3037000499}));
    // These two land exactly on MAX and MIN, so a check that refuses the limits themselves would
    // fail.
    EXPECT_EQ(ratio_add({MAX - 1, 1}, {1, 1}), (Ratio{MAX, 1}));
    EXPECT_EQ(ratio_sub({MIN + 1, 1}, {1, 1}), (Ratio{MIN, 1}));
}

}  // namespace
}  // namespace ko::units
