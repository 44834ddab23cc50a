// Texts of floats and complex numbers as Python's repr writes them. These are
// the machine-number cores of the value texts; the per-kind switch over runtime
// values calls them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ko::pyfmt {

// The shortest text that reads back to x, laid out like repr(float): positional
// with at least one digit after the point for decimal exponents -4..15
// ("100.0", "0.0001"), else "1e+16", "1e-05"; "nan", "inf", "-inf", "-0.0".
[[nodiscard]] std::string float_repr(double x);

// float_repr's text held in place (at most 24 characters), for a caller that
// copies it once into storage of its own.
struct FloatReprText {
    std::array<char, 48> chars;  // the text, then room its making writes past it
    std::uint8_t size = 0;

    [[nodiscard]] std::string_view view() const { return {chars.data(), size}; }
};

// float_repr without an allocation.
[[nodiscard]] FloatReprText float_repr_text(double x);

// One part of a complex number's text: float_repr without a final ".0"
// ("1", "-0", "2.5", "1e+16", "nan", "inf").
[[nodiscard]] std::string complex_part_text(double x);

// repr(complex(re, im)): "1j" and "-2.5j" when re is +0.0 (all bits zero),
// else "(1+2j)", "(-0+1j)", "(nan+nanj)".
[[nodiscard]] std::string complex_repr(double re, double im);

}  // namespace ko::pyfmt
