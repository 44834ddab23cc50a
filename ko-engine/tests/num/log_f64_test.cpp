/*
 * Checks log10_f64, log1p_f64 and log2_accurate at the points where a logarithm is special: its
 * pole, infinity, signed zeros, subnormals and exact powers. The functions return plain doubles
 * with no error channel, so the pole gives -infinity and anything below it NaN.
 */
#include "num/log_f64.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/value_builders.h"

namespace ko::num {
namespace {

using py::testing::same_double;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

struct Row {
    double x;
    double expected;
};

TEST(Log10F64, SpecialValuesAndExactPowers) {
    const Row rows[] = {
        {0.0, -kInf},
        {-0.0, -kInf},
        {kInf, kInf},
        {1.0, 0.0},
        {10.0, 1.0},
        {1000.0, 3.0},
        {1e22, 22.0},
        {0.001, -3.0},
        {5e-324, -323.3062153431158},  // subnormal: lifted by 2^54 first
        {2.2250738585072014e-308, -307.6526555685888},
        {1.7976931348623157e308, 308.25471555991675},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_TRUE(same_double(log10_f64(row.x), row.expected));
    }
    // NaN results stand outside the table and are checked by class, not by value.
    EXPECT_TRUE(std::isnan(log10_f64(-1.0)));
    EXPECT_TRUE(std::isnan(log10_f64(-kInf)));
    EXPECT_TRUE(std::isnan(log10_f64(kNan)));
}

TEST(Log1pF64, SpecialValues) {
    // Near zero the result must not go through 1 + x, which rounds to 1 for 1e-17 and would give
    // 0. For 1e-10 the series x - x^2/2 gives 1e-10 - 5e-21, the expected 9.9999999995e-11.
    const Row rows[] = {
        {-1.0, -kInf},
        {kInf, kInf},
        {0.0, 0.0},
        {-0.0, -0.0},
        {1e-17, 1e-17},  // below 2^-54: the argument itself
        {-5e-324, -5e-324},
        {1e-10, 9.999999999500001e-11},
        {1.0, 0.6931471805599453},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_TRUE(same_double(log1p_f64(row.x), row.expected));
    }
    EXPECT_TRUE(std::isnan(log1p_f64(-1.5)));
    EXPECT_TRUE(std::isnan(log1p_f64(-kInf)));
    EXPECT_TRUE(std::isnan(log1p_f64(kNan)));
}

TEST(Log2Accurate, SpecialValues) {
    // 5e-324 is 2^-1074, so even the smallest subnormal has an exact result.
    const Row rows[] = {
        {1.0, 0.0},
        {0.0, -kInf},
        {-0.0, -kInf},
        {kInf, kInf},
        {1024.0, 10.0},
        {5e-324, -1074.0},
        {10.0, 3.321928094887362},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_TRUE(same_double(log2_accurate(row.x), row.expected));
    }
    EXPECT_TRUE(std::isnan(log2_accurate(-2.0)));
}

}  // namespace
}  // namespace ko::num
