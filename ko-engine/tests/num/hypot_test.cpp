#include "num/hypot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "num/float_kernels.h"
#include "support/value_builders.h"

namespace ko::num {
namespace {

using py::testing::same_double;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

TEST(Hypot, Values) {
    struct Row {
        double x, y, expected;
    };
    const Row rows[] = {
        {3.0, 4.0, 5.0},
        {-3.0, 4.0, 5.0},
        {0.0, 0.0, 0.0},
        {-0.0, -0.0, 0.0},
        {0.0, -2.5, 2.5},
        {kInf, kNan, kInf},
        {kNan, -kInf, kInf},
        {1e308, 1e308, 1.4142135623730951e308},  // no overflow on the way
        {5e-324, 5e-324, 5e-324},                // rescaled by 2^1022 first
        {1e-320, 1e-320, 1.414e-320},
        {1.0, 1e-300, 1.0},
        {1.0, 1.0, 1.4142135623730951},
        // Subnormal results: the norm of the values lifted by 2^1022 is scaled
        // back with one rounding, which here gives the nearest double to the
        // true length (CPython 3.11.7's hypot is one unit lower on both).
        {0x0.0000083876680p-1022, 0x0.2c60fa7eb5965p-1022, 0x0.2c60fa7eb6594p-1022},
        {0x0.1d9b574740449p-1022, 0x0.19bee9a505c7cp-1022, 0x0.273c3aa84d6d4p-1022},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "hypot(" << row.x << ", " << row.y << ")");
        EXPECT_TRUE(same_double(hypot_kernel(row.x, row.y), row.expected));
    }
}

TEST(Hypot, NanWithoutInfinityIsNan) {
    EXPECT_TRUE(std::isnan(hypot_kernel(kNan, 1.0)));
    EXPECT_TRUE(std::isnan(hypot_kernel(0.0, kNan)));
    EXPECT_TRUE(std::isnan(hypot_kernel(kNan, kNan)));
}

// The two-value road finds the scale from the exponent bits: it gives the
// general norm's double for every pair, around each exponent where the roads
// part (the smallest normal, 2^1021 and above) and over random bit patterns.
TEST(Hypot, TwoValueRoadIsTheGeneralNorm) {
    std::mt19937_64 bits(20261213);
    std::vector<std::array<double, 2>> pairs;
    for (const double edge : {0x1p-1022, 0x1p-1021, 0x1p1021, 0x1p1022, 0x1p1023, 1.0, 0.5}) {
        for (const double near : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, kInf)})
            for (const double other : {0.0, near, near / 3, 5e-324, 1.0})
                pairs.push_back({near, other});
    }
    for (int i = 0; i < 200000; ++i) {
        const double a = std::fabs(std::bit_cast<double>(bits()));
        // A second value within a few binades of the first, or anywhere.
        const double b = i % 2 ? a * std::ldexp(1.0, static_cast<int>(bits() % 40) - 20) * 0.7
                               : std::fabs(std::bit_cast<double>(bits()));
        if (std::isfinite(a) && std::isfinite(b)) pairs.push_back({a, b});
    }
    for (const auto& [a, b] : pairs) {
        std::array<double, 2> values = {a, b};
        const double general = vector_norm(values, false, std::max(a, b));
        ASSERT_TRUE(same_double(vector_norm2(a, b), general)) << a << " " << b;
        ASSERT_TRUE(same_double(hypot_kernel(-a, b), general)) << a << " " << b;
    }
}

}  // namespace
}  // namespace ko::num
