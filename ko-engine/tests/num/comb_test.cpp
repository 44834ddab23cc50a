#include "num/comb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "oracle_table.h"

namespace ko::num {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The decimal text of a result, whichever path gave it.
std::string comb_text(std::int64_t n, std::int64_t k) {
    const auto r = comb_i64(n, k);
    if (!r) return "error " + std::to_string(static_cast<int>(r.error()));
    if (const auto* small = std::get_if<std::int64_t>(&*r)) return std::to_string(*small);
    return std::get<mpz_class>(*r).get_str();
}

TEST(Comb, SmallValues) {
    EXPECT_EQ(comb_text(5, 2), "10");
    EXPECT_EQ(comb_text(5, 7), "0");
    EXPECT_EQ(comb_text(5, 0), "1");
    EXPECT_EQ(comb_text(0, 0), "1");
    EXPECT_EQ(comb_text(1, 1), "1");
}

TEST(Comb, SixtyChooseThirtyStaysNative) {
    const auto r = comb_i64(60, 30);
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(*r));
    EXPECT_EQ(std::get<std::int64_t>(*r), 118264581564861424);
}

TEST(Comb, HundredChooseFiftyTakesTheExactPath) {
    const auto r = comb_i64(100, 50);
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(std::holds_alternative<mpz_class>(*r));
    EXPECT_EQ(std::get<mpz_class>(*r).get_str(), "100891344545564193334812497256");
}

// At n = 2^63 - 1 the native bound floor((2^63 - 1) / (n + 1)) is 0: every
// result goes to the exact path, and n + 1 must not overflow on the way.
TEST(Comb, LargestNIsExact) {
    EXPECT_EQ(comb_text(kMax, 2), "42535295865117307919086767873688862721");
    EXPECT_EQ(comb_text(kMax, kMax - 2), "42535295865117307919086767873688862721");
    EXPECT_EQ(comb_text(kMax, 1), "9223372036854775807");
    EXPECT_EQ(comb_text(kMax, 0), "1");
    EXPECT_EQ(comb_text(kMax, kMax), "1");
    EXPECT_EQ(comb_text(kMax - 1, kMax), "0");
}

TEST(Comb, NegativeArguments) {
    const auto n = comb_i64(-1, 0);
    ASSERT_FALSE(n.has_value());
    EXPECT_EQ(n.error(), CombError::NegativeN);
    const auto k = comb_i64(5, -1);
    ASSERT_FALSE(k.has_value());
    EXPECT_EQ(k.error(), CombError::NegativeK);
    // n is examined first.
    EXPECT_EQ(comb_i64(-1, -1).error(), CombError::NegativeN);
    EXPECT_EQ(comb_i64(std::numeric_limits<std::int64_t>::min(), 0).error(), CombError::NegativeN);
}

TEST(Comb, RangeProduct) {
    EXPECT_EQ(range_product(5, 4), 1);
    EXPECT_EQ(range_product(1, 1), 1);
    EXPECT_EQ(range_product(2, 10), 3628800);
    EXPECT_EQ(range_product(1, 20).get_str(), "2432902008176640000");
    EXPECT_EQ(range_product(1, 30).get_str(), "265252859812191058636308480000000");
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(range_product(top, top).get_str(), "18446744073709551615");
}

// Exact results and refusals against CPython's math.comb (whose own limits are
// wider: "too_large" rows are this runtime's size rule).
TEST(Comb, MatchesCPythonTable) {
    for (const testing::OracleRow& row : testing::read_oracle_table("comb.txt")) {
        SCOPED_TRACE(row.id + " comb(" + row.inputs.at(0) + ", " + row.inputs.at(1) + ")");
        const std::int64_t n = std::stoll(row.inputs.at(0));
        const std::int64_t k = std::stoll(row.inputs.at(1));
        if (row.results.at(0) == "too_large") {
            const auto r = comb_i64(n, k);
            ASSERT_FALSE(r.has_value());
            EXPECT_EQ(r.error(), CombError::TooLarge);
        } else {
            EXPECT_EQ(comb_text(n, k), row.results.at(0));
        }
    }
}

// Results of hundreds of thousands to millions of bits, checked by bit length
// and residue modulo the prime 2^89 - 1.
TEST(Comb, LargeResultsMatchCPythonDigests) {
    const mpz_class modulus = (mpz_class(1) << 89) - 1;
    for (const testing::OracleRow& row : testing::read_oracle_table("comb_digest.txt")) {
        SCOPED_TRACE(row.id + " comb(" + row.inputs.at(0) + ", " + row.inputs.at(1) + ")");
        const auto r = comb_i64(std::stoll(row.inputs.at(0)), std::stoll(row.inputs.at(1)));
        ASSERT_TRUE(r.has_value());
        const mpz_class& c = std::get<mpz_class>(*r);
        EXPECT_EQ(mpz_sizeinbase(c.get_mpz_t(), 2), std::stoull(row.results.at(0)));
        const mpz_class residue = c % modulus;
        EXPECT_EQ(residue.get_str(), row.results.at(1));
    }
}

}  // namespace
}  // namespace ko::num
