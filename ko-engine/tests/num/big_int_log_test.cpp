#include "num/big_int_log.h"

#include <gtest/gtest.h>

#include "oracle_table.h"
#include "support/value_builders.h"

namespace ko::num {
namespace {

using py::testing::power;
using py::testing::same_double;
using testing::hex_double;

TEST(BigIntLog, TenToTheFourHundred) {
    const mpz_class n = power(10, 400);
    ASSERT_FALSE(has_finite_double(n));
    EXPECT_TRUE(same_double(*big_int_log(MathFunction::Log, n), 921.0340371976182));
    EXPECT_TRUE(same_double(*big_int_log(MathFunction::Log10, n), 400.0));
}

TEST(BigIntLog, PowersOfTwoAreExactInBaseTwo) {
    EXPECT_TRUE(same_double(*big_int_log(MathFunction::Log, power(2, 1024)), 709.782712893384));
    EXPECT_TRUE(same_double(*big_int_log(MathFunction::Log2, power(2, 1024)), 1024.0));
    // The largest integer the runtime keeps: 4,194,304 bits.
    EXPECT_TRUE(same_double(*big_int_log(MathFunction::Log2, power(2, 4194303)), 4194303.0));
}

TEST(BigIntLog, NonPositiveIsADomainError) {
    const mpz_class n = -power(10, 400);
    for (MathFunction f : {MathFunction::Log, MathFunction::Log2, MathFunction::Log10}) {
        const auto r = big_int_log(f, n);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error(), MathError::Domain);
    }
    EXPECT_FALSE(big_int_log(MathFunction::Log, mpz_class(0)).has_value());
}

// 2^1024 - 2^970 is the midpoint between the largest double and 2^1024: it
// rounds (to even) up to 2^1024, so it has no finite double; one less has.
TEST(BigIntLog, FiniteDoubleBoundary) {
    const mpz_class midpoint = power(2, 1024) - power(2, 970);
    EXPECT_FALSE(has_finite_double(midpoint));
    EXPECT_TRUE(has_finite_double(midpoint - 1));
    EXPECT_TRUE(has_finite_double(-(midpoint - 1)));
    EXPECT_FALSE(has_finite_double(-midpoint));
    EXPECT_TRUE(has_finite_double(mpz_class(0)));
    EXPECT_TRUE(has_finite_double(power(2, 1023)));
}

TEST(BigIntLog, FiniteDoubleMatchesCPythonTable) {
    for (const testing::OracleRow& row : testing::read_oracle_table("finite_double.txt")) {
        SCOPED_TRACE(row.id);
        const mpz_class n(row.inputs.at(0), 0);
        EXPECT_EQ(has_finite_double(n), row.results.at(0) == "True");
    }
}

// Random integers of 1025 to 4000 bits and integers whose leading bits sit at,
// just below and just above a rounding tie.
TEST(BigIntLog, MatchesCPythonTable) {
    for (const testing::OracleRow& row : testing::read_oracle_table("big_int_log.txt")) {
        SCOPED_TRACE(row.id);
        const mpz_class n(row.inputs.at(0), 0);
        ASSERT_EQ(row.results.size(), 3u);
        EXPECT_TRUE(same_double(*big_int_log(MathFunction::Log, n), hex_double(row.results[0])));
        EXPECT_TRUE(same_double(*big_int_log(MathFunction::Log2, n), hex_double(row.results[1])));
        EXPECT_TRUE(same_double(*big_int_log(MathFunction::Log10, n), hex_double(row.results[2])));
    }
}

}  // namespace
}  // namespace ko::num
