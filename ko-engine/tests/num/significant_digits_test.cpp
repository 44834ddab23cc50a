// Correctly rounded leading digits by exact arithmetic, and the shortest digits
// of doubles that a short decimal reads back to.
#include "num/significant_digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "num/decimal_text.h"

namespace ko::num {
namespace {

TEST(RoundSignificant, DigitsAndScale) {
    struct Row {
        double x;
        int n;
        std::uint64_t digits;
        int scale;
    };
    const Row rows[] = {
        {1224.744871391589, 12, 122474487139, 8},
        {-1224.744871391589, 12, 122474487139, 8},  // the sign is the caller's
        {0.125, 2, 12, 2},                          // a tie goes to the even digit
        {0.375, 2, 38, 2},
        {9999.5, 4, 10000, 0},  // the rounding carries into a fifth digit
        {1.0, 15, 100000000000000, 14},
        {0.1, 15, 100000000000000, 15},
        {123456789012345.6, 15, 123456789012346, 0},
        {1e22, 1, 1, -22},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        const std::optional<SignificantDigits> d = round_significant(row.x, row.n);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->digits, row.digits);
        EXPECT_EQ(d->scale, row.scale);
    }
}

TEST(RoundSignificant, NothingBeyondTheExactRoad) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    for (double x : {0.0, -0.0, 5e-324, 2.2250738585072009e-308, INF, -INF,
                     std::numeric_limits<double>::quiet_NaN(), 1e300, 1e-300}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(round_significant(x, 15).has_value());
    }
}

// |x| to n significant digits as std::to_chars writes it (exact, ties to even),
// as digits and scale; a carry into a new digit is written as 10^(n-1) with the
// scale one lower, so it is compared that way.
SignificantDigits reference_rounding(double x, int n) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                   std::chars_format::scientific, n - 1)
                         .ptr;
    const std::string text(buffer.data(), end);
    const std::size_t e = text.find('e');
    SignificantDigits d;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits = d.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    d.scale = n - 1 - std::stoi(text.substr(e + 1));
    return d;
}

// Checks round_significant(x, n) against the reference, and that it answers for
// every normal x whose scale stays well inside the exact powers of ten.
void expect_rounding_as_reference(double x, int n) {
    const std::optional<SignificantDigits> got = round_significant(x, n);
    const bool inside = std::isnormal(x) && std::fabs(x) >= std::pow(10.0, n - 21) &&
                        std::fabs(x) <= std::pow(10.0, n + 20);
    if (!got) {
        ASSERT_FALSE(inside) << x << " to " << n << " digits";
        return;
    }
    ASSERT_TRUE(std::isnormal(x)) << x;
    const SignificantDigits want = reference_rounding(x, n);
    std::uint64_t digits = got->digits;
    int scale = got->scale;
    std::uint64_t low = 1;
    for (int i = 1; i < n; ++i)
        low *= 10;
    ASSERT_GE(digits, low) << x << " to " << n << " digits";
    ASSERT_LE(digits, low * 10) << x << " to " << n << " digits";
    if (digits == low * 10) {
        digits = low;
        --scale;
    }
    ASSERT_EQ(digits, want.digits) << x << " to " << n << " digits";
    ASSERT_EQ(scale, want.scale) << x << " to " << n << " digits";
}

TEST(RoundSignificant, RandomDoublesAgreeWithCorrectlyRoundedTexts) {
    std::mt19937_64 rng(0x4B4F5256454C0103);
    std::uniform_int_distribution<int> digits(1, MAX_EXACT_SIGNIFICANT);
    for (int i = 0; i < 300000; ++i) {
        // Bit patterns with the exponent field drawn over the whole range and
        // over the exact road, so both are well covered.
        std::uint64_t bits = rng();
        if (i % 2 == 0) bits = (bits & 0x800FFFFFFFFFFFFF) | ((1023 + rng() % 160 - 80) << 52);
        const double x = std::bit_cast<double>(bits);
        if (std::isfinite(x)) expect_rounding_as_reference(x, digits(rng));
    }
}

TEST(RoundSignificant, ShortDecimalsTiesAndCarriesAgreeWithCorrectlyRoundedTexts) {
    std::mt19937_64 rng(0x4B4F5256454C0104);
    std::uniform_int_distribution<int> length(1, 17);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 100000; ++i) {
        // A decimal of 1 to 17 digits and its neighbours, at each digit count
        // around its own length: exact ties (k + 0.5 scaled by a power of two),
        // runs of nines that carry, and near misses of both.
        std::string text;
        const int n = length(rng);
        const bool nines = rng() % 4 == 0;
        for (int k = 0; k < n; ++k)
            text += nines ? '9' : static_cast<char>('0' + (k == 0 ? 1 + rng() % 9 : rng() % 10));
        if (rng() % 3 == 0) text += '5';
        text += "e" + std::to_string(exponent(rng));
        const double x = std::stod(text);
        for (int k = std::max(1, n - 1); k <= std::min(MAX_EXACT_SIGNIFICANT, n + 1); ++k) {
            expect_rounding_as_reference(x, k);
            expect_rounding_as_reference(-std::nextafter(x, 0.0), k);
            expect_rounding_as_reference(std::nextafter(x, x * 2), k);
        }
    }
    // Exact binary ties at every digit count: m + 1/2 for small m, scaled by 2^j.
    for (int n = 1; n <= MAX_EXACT_SIGNIFICANT; ++n)
        for (int j = -8; j <= 8; ++j)
            for (double m : {0.5, 1.5, 2.5, 12.5, 99.5, 999.5, 1234.5, 99999.5})
                expect_rounding_as_reference(std::ldexp(m, j), n);
}

TEST(RoundSignificant, BothEndsOfEveryBinade) {
    // The decimal exponent is estimated from the binary one alone: the lowest
    // and highest double of each binade are where the estimate is tightest.
    for (std::uint64_t biased = 1; biased < 0x7FF; ++biased) {
        const double lowest = std::bit_cast<double>(biased << 52);
        const double highest = std::bit_cast<double>((biased << 52) | 0xFFFFFFFFFFFFF);
        for (int n = 1; n <= MAX_EXACT_SIGNIFICANT; ++n) {
            expect_rounding_as_reference(lowest, n);
            expect_rounding_as_reference(-highest, n);
        }
    }
}

TEST(RoundSignificant, PowersOfTenSubnormalsAndTheEdgesOfTheExactRoad) {
    for (int n = 1; n <= MAX_EXACT_SIGNIFICANT; ++n) {
        for (int e = -40; e <= 45; ++e) {
            const double p = std::stod("1e" + std::to_string(e));
            expect_rounding_as_reference(p, n);
            expect_rounding_as_reference(std::nextafter(p, 0.0), n);
            expect_rounding_as_reference(std::nextafter(p, 1e300), n);
        }
        for (double x : {std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                         5e-324, 2.2250738585072009e-308, 0x1p52, 0x1p53, 0x1p64, 0x1p-64, 0x1p127,
                         0x1.fffffffffffffp126, 9007199254740991.0})
            expect_rounding_as_reference(x, n);
    }
}

// The digits and exponent std::to_chars gives: the reference the quick road
// must reproduce exactly.
ShortestDigits reference_digits(double x) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                   std::chars_format::scientific)
                         .ptr;
    const std::string text(buffer.data(), end);
    ShortestDigits d;
    std::size_t i = 0;
    if (text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    const std::size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.') d.digit_chars[d.digit_count++] = text[i];
    d.exponent = std::stoi(text.substr(e + 1));
    return d;
}

void expect_shortest_as_reference(double x) {
    const ShortestDigits got = shortest_digits(x);
    const ShortestDigits want = reference_digits(x);
    ASSERT_EQ(got.digits(), want.digits()) << x;
    ASSERT_EQ(got.exponent, want.exponent) << x;
    ASSERT_EQ(got.negative, want.negative) << x;
}

TEST(ShortestDigits, ShortDecimalsAndTheirNeighboursAgreeWithTheGeneralAlgorithm) {
    std::mt19937_64 rng(0x4B4F5256454C0101);
    std::uniform_int_distribution<int> length(1, 17);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 200000; ++i) {
        // A decimal of 1 to 17 digits, read as the nearest double, and the
        // doubles on either side of it.
        std::string text;
        const int n = length(rng);
        for (int k = 0; k < n; ++k)
            text += static_cast<char>('0' + (k == 0 ? 1 + rng() % 9 : rng() % 10));
        text += "e" + std::to_string(exponent(rng));
        const double x = (rng() & 1) ? -std::stod(text) : std::stod(text);
        expect_shortest_as_reference(x);
        expect_shortest_as_reference(std::nextafter(x, 0.0));
        expect_shortest_as_reference(std::nextafter(x, x * 2));
    }
}

TEST(ShortestDigits, PowersOfTenAndTheEdgesOfTheExactRoad) {
    for (int e = -30; e <= 30; ++e) {
        const double p = std::stod("1e" + std::to_string(e));
        SCOPED_TRACE(e);
        expect_shortest_as_reference(p);
        expect_shortest_as_reference(std::nextafter(p, 0.0));
        expect_shortest_as_reference(std::nextafter(p, 1e300));
        expect_shortest_as_reference(std::stod("9.99999999999999e" + std::to_string(e)));
        expect_shortest_as_reference(std::stod("9.999999999999999e" + std::to_string(e)));
    }
    for (double x : {0.1 + 0.2, 1e15, 1e16, 123456789012345.0, 1234567890123456.0, 0.3, 2.5e-8,
                     4503599627370496.0, 9007199254740993.0, 1.7976931348623157e308})
        expect_shortest_as_reference(x);
}

TEST(ShortestDigits, RandomBitPatternsAgreeWithTheGeneralAlgorithm) {
    std::mt19937_64 rng(0x4B4F5256454C0102);
    for (int i = 0; i < 200000; ++i) {
        const double x = std::bit_cast<double>(rng());
        if (std::isfinite(x)) expect_shortest_as_reference(x);
    }
}

}  // namespace
}  // namespace ko::num
