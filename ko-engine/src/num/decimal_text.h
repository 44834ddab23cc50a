// Decimal texts of doubles: the shortest text that reads back to the same
// double, and a strict, locale-independent reader of decimal texts.
//
// These are the two primitives every number text of the runtime is built on
// (repr of floats, format specifications, float() of a text). Both sit on
// std::to_chars / std::from_chars, which are exact; this file fills the gaps
// those leave (signs, infinities, out-of-range exponents), and answers the
// commonest numbers first by exact integer arithmetic: doubles that a decimal
// of at most 15 digits reads back to, and texts of at most 15 digits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ko::num {

// The digits of a finite double's shortest round-trip text in scientific form:
// |value| = d1.d2d3... x 10^exponent, digits without a
// leading or trailing zero (zero itself is the single digit "0", exponent 0).
// The digits live in the struct itself (at most 17), so making one allocates nothing.
struct ShortestDigits {
    bool negative = false;  // set for -0.0 as well
    int exponent = 0;       // decimal exponent of the first digit
    std::array<char, 17> digit_chars{};
    std::uint8_t digit_count = 0;

    // "1", "30000000000000004"; valid while this struct lives.
    [[nodiscard]] std::string_view digits() const { return {digit_chars.data(), digit_count}; }
};

// Shortest round-trip digits of a finite double. Precondition: std::isfinite(value).
[[nodiscard]] ShortestDigits shortest_digits(double value);

// The shortest text of a double as std::to_chars writes it: "0.30000000000000004",
// "1e+16", "5e-324", "-0", "inf", "-inf", "nan".
[[nodiscard]] std::string shortest_text(double value);

// Reads a whole decimal text as the nearest double. Accepts an optional leading
// "+" or "-", digits with an optional "." and exponent, and "inf", "infinity",
// "nan" in any ASCII case. Out-of-range magnitudes give +-inf or +-0. No hex,
// no surrounding white space, no locale. Empty on anything else.
[[nodiscard]] std::optional<double> read_decimal(std::string_view text);

}  // namespace ko::num
