/*
 * Tests round_ratio, which rounds a fraction of two GMP integers by floor, ceil or trunc and gives
 * an empty optional for other functions. Results are compared as decimal text, so their size does
 * not matter.
 */
#include "num/ratio_rounding.h"

#include <gtest/gtest.h>

#include <string>

namespace ko::num {
namespace {

TEST(RoundRatio, FloorCeilTrunc) {
    struct Row {
        const char* num;
        const char* den;
        const char* floor;
        const char* ceil;
        const char* trunc;
    };
    // The three differ only when there is a remainder, and the sign decides which two agree: -7/2
    // is -3.5, so floor gives -4 while ceil and trunc give -3.
    const Row rows[] = {
        {"-7", "2", "-4", "-3", "-3"}, {"7", "2", "3", "4", "3"},   {"6", "3", "2", "2", "2"},
        {"0", "1", "0", "0", "0"},     {"-1", "3", "-1", "0", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.num) + "/" + row.den);
        const mpz_class num(row.num), den(row.den);
        EXPECT_EQ(round_ratio(MathFunction::Floor, num, den)->get_str(), row.floor);
        EXPECT_EQ(round_ratio(MathFunction::Ceil, num, den)->get_str(), row.ceil);
        EXPECT_EQ(round_ratio(MathFunction::Trunc, num, den)->get_str(), row.trunc);
    }
}

TEST(RoundRatio, HugeRatiosStayExact) {
    const std::string ten_400_plus_1 = "1" + std::string(399, '0') + "1";
    // The quotient is 10^399 + 0.1, far beyond the largest double, so a detour through floating
    // point would fail here.
    const mpz_class num(ten_400_plus_1), den(10);
    EXPECT_EQ(round_ratio(MathFunction::Floor, num, den)->get_str(), "1" + std::string(399, '0'));
    EXPECT_EQ(round_ratio(MathFunction::Ceil, num, den)->get_str(),
              "1" + std::string(398, '0') + "1");
    EXPECT_EQ(round_ratio(MathFunction::Trunc, -num, den)->get_str(), "-1" + std::string(399, '0'));
}

TEST(RoundRatio, OtherFunctionsAreNotRoundings) {
    EXPECT_FALSE(round_ratio(MathFunction::Log, mpz_class(1), mpz_class(2)).has_value());
    EXPECT_FALSE(round_ratio(MathFunction::Fabs, mpz_class(1), mpz_class(2)).has_value());
}

}  // namespace
}  // namespace ko::num
