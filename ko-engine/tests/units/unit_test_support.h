// Helpers for the units tests: readable printing of Ratio and Unit, exponent
// lists written as rows, and bit-exact comparison of scales and offsets.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "units/ratio.h"
#include "units/unit.h"
#include "units/unit_reader.h"

namespace ko::units {

inline void PrintTo(const Ratio& r, std::ostream* os) {
    *os << r.numerator << "/" << r.denominator;
}

namespace test_support {

// Integer exponents in the order mass, length, time, current, temperature,
// amount, luminous intensity, angle.
inline Dimensions exponents(std::array<std::int64_t, DIMENSION_COUNT> values) {
    Dimensions dim{};
    for (std::size_t i = 0; i < DIMENSION_COUNT; ++i)
        dim[i] = integer_ratio(values[i]);
    return dim;
}

inline std::string dim_text(const Dimensions& dim) {
    std::string text;
    for (const Ratio& r : dim) {
        if (!text.empty()) text += ' ';
        text += std::to_string(r.numerator);
        if (r.denominator != 1) text += "/" + std::to_string(r.denominator);
    }
    return text;
}

// The double with its bits, so that a one-ulp difference (or -0.0 against 0.0)
// shows in a failure.
inline std::string bits_text(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", x, x);
    return buffer;
}

// The parsed unit has exactly these exponents, scale and offset (bit for bit).
inline void expect_unit(const UnitResult& result, const Dimensions& dim, double scale,
                        double offset = 0.0) {
    ASSERT_TRUE(result.has_value()) << "refused: " << result.error();
    EXPECT_EQ(dim_text(result->dim), dim_text(dim));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(result->scale), std::bit_cast<std::uint64_t>(scale))
        << bits_text(result->scale) << " != " << bits_text(scale);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(result->offset), std::bit_cast<std::uint64_t>(offset))
        << bits_text(result->offset) << " != " << bits_text(offset);
}

// The text is refused with exactly this message.
inline void expect_refused(const UnitResult& result, const std::string& message) {
    ASSERT_FALSE(result.has_value()) << "accepted with exponents " << dim_text(result->dim);
    EXPECT_EQ(result.error(), message);
}

}  // namespace test_support
}  // namespace ko::units
