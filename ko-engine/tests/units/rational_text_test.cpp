/*
 * Checks how text becomes an exact fraction. Tables for integers, quotients and decimals list
 * accepted spellings with their reduced value, and a last table lists texts that must give
 * nullopt. Every row goes through check, which calls parse_rational and also demands the canonical
 * form of any value returned. Together the tables fix where white space and signs are allowed and
 * where the 64-bit limits lie.
 */
#include "units/rational_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "units/unit_test_support.h"

namespace ko::units {
namespace {

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

struct Row {
    std::string_view text;
    std::optional<Ratio> expected;
};

void check(const Row& row) {
    SCOPED_TRACE(::testing::Message() << "'" << row.text << "'");
    const std::optional<Ratio> got = parse_rational(row.text);
    EXPECT_EQ(got, row.expected);
    // EXPECT_EQ does not stop the test, so this also reports on a wrong value, telling a badly
    // reduced fraction from a plain misreading.
    if (got) {
        EXPECT_TRUE(is_canonical(*got));
    }
}

TEST(ParseRational, Integers) {
    // The range depends on the sign: 9223372036854775808 fits only with a minus in front, so the
    // digits cannot simply be read as a positive int64_t and negated afterwards.
    const Row rows[] = {
        {"3", Ratio{3, 1}},
        {"+2", Ratio{2, 1}},
        {"-7", Ratio{-7, 1}},
        {"0", Ratio{0, 1}},
        {"-0", Ratio{0, 1}},
        {"007", Ratio{7, 1}},
        {"9223372036854775807", Ratio{MAX, 1}},
        {"-9223372036854775808", Ratio{MIN, 1}},
        {"\u00A0 12\u3000\t", Ratio{12, 1}},  // Unicode white space trimmed
    };
    for (const Row& row : rows)
        check(row);
}

TEST(ParseRational, Quotients) {
    // Each side carries its own sign and may have white space around it. In the last row -2 over
    // -2^63 has to be reduced to -1 over -2^62 before the signs cancel, because 2^63 itself does
    // not fit.
    const Row rows[] = {
        {" 4/ 6 ", Ratio{2, 3}},
        {"1/-2", Ratio{-1, 2}},
        {"-3/-6", Ratio{1, 2}},
        {"+3/+6", Ratio{1, 2}},
        {"0/5", Ratio{0, 1}},
        {"-3 / 2", Ratio{-3, 2}},
        {"1/9223372036854775807", Ratio{1, MAX}},
        {"-9223372036854775808/-2", Ratio{std::int64_t{1} << 62, 1}},
        {"-2/-9223372036854775808", Ratio{1, std::int64_t{1} << 62}},
    };
    for (const Row& row : rows)
        check(row);
}

TEST(ParseRational, Decimals) {
    // A decimal is its digits without the point over a power of ten: "2.5" is 25/10, reduced to
    // 5/2. "922337203685477580.7" has exactly the digits of MAX, over 10, and so just fits.
    const Row rows[] = {
        {"2.5", Ratio{5, 2}},
        {"-0.5", Ratio{-1, 2}},
        {"-0.25", Ratio{-1, 4}},
        {".5", Ratio{1, 2}},
        {"1.", Ratio{1, 1}},
        {"+2.5", Ratio{5, 2}},
        {"-+1.5", Ratio{-3, 2}},  // every leading sign skipped, the first one counts
        {"0.10", Ratio{1, 10}},
        {"0.000000000000000001", Ratio{1, 1000000000000000000}},  // 18 places
        {"1.000000000000000000", Ratio{1, 1}},
        {"922337203685477580.7", Ratio{MAX, 10}},
        {"-922337203685477580.7", Ratio{-MAX, 10}},
    };
    for (const Row& row : rows)
        check(row);
}

TEST(ParseRational, RefusedTexts) {
    // Limits apply before reduction: "922337203685477580.8" would reduce to 4611686018427387904/5,
    // which fits, but its digits alone are already 2^63. Repeated signs pass only in the decimal
    // form, so "++1" is refused here although "-+1.5" is read above.
    const Row rows[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"1/0", std::nullopt},
        {"0/0", std::nullopt},
        {"1.5.2", std::nullopt},
        {"1/2/3", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {"1e3", std::nullopt},
        {"1/", std::nullopt},
        {"/2", std::nullopt},
        {"1/+", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1. 5", std::nullopt},
        {"1_000", std::nullopt},
        {"0x10", std::nullopt},
        {"++1", std::nullopt},
        {"\u0663", std::nullopt},  // an Arabic-Indic digit: ASCII digits only
        {"1.-5", std::nullopt},    // a sign after the point
        {".-5", std::nullopt},
        {"1.+5", std::nullopt},
        {"0.0000000000000000001", std::nullopt},  // 19 places: 10^19 is beyond 64 bits
        {"922337203685477580.8", std::nullopt},   // N = 2^63
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999/1", std::nullopt},
        {"1/-9223372036854775808", std::nullopt},  // -1/2^63 has no 64-bit denominator
        {"1/2\xFF", std::nullopt},
    };
    for (const Row& row : rows)
        check(row);
}

}  // namespace
}  // namespace ko::units
