// Internal to pyfmt: the correctly rounded significant digits of a double, and
// the exponent suffix every exponent form of the runtime shares.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ko::pyfmt {

// |x| = d1.d2...dn x 10^exponent, rounded from the exact binary value with ties
// to even (std::to_chars is exact). The digits live in this object.
class ScientificDigits {
  public:
    // Precondition: magnitude finite and > 0, n >= 1.
    ScientificDigits(double magnitude, unsigned n);
    ScientificDigits(const ScientificDigits&) = delete;
    ScientificDigits& operator=(const ScientificDigits&) = delete;

    [[nodiscard]] std::string_view digits() const { return digits_; }  // exactly n digits
    [[nodiscard]] int exponent() const {
        return exponent_;
    }  // may exceed the input's after a carry

  private:
    std::array<char, 64> small_{};
    std::string large_;
    std::string_view digits_;
    int exponent_ = 0;
};

// Room write_exponent may need: "e", a sign and the digits of any int.
inline constexpr std::size_t EXPONENT_ROOM = 16;

// Writes "e", "-" or "+", and |exponent| with at least two digits (e+06,
// e-300) at out, which has EXPONENT_ROOM characters of room; returns the end.
char* write_exponent(char* out, int exponent);

// Appends what write_exponent writes.
void append_exponent(std::string& out, int exponent);

}  // namespace ko::pyfmt
