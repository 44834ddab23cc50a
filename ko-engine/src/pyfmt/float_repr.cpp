#include "pyfmt/float_repr.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "num/decimal_text.h"
#include "pyfmt/scientific_digits.h"

namespace ko::pyfmt {

namespace {

// repr(float) writes decimal exponents -4..15 positionally (at most 16 integer
// digits, at most four zeros after the point) and all others in exponent form.
constexpr int kLowestPositionalExponent = -4;
constexpr int kHighestPositionalExponent = 15;

}  // namespace

std::string float_repr(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    if (x == 0.0) return std::signbit(x) ? "-0.0" : "0.0";

    const num::ShortestDigits shortest = num::shortest_digits(x);
    const std::string_view d = shortest.digits();
    const int e = shortest.exponent;
    const std::size_t n = d.size();

    if (e < kLowestPositionalExponent || e > kHighestPositionalExponent) {
        std::string out = shortest.negative ? "-" : "";
        out += d[0];
        if (n > 1) {
            out += '.';
            out.append(d, 1);
        }
        append_exponent(out, e);
        return out;
    }
    // Positional: laid out in place and copied once. At most a sign, "0.", three
    // zeros and 17 digits, or 16 digits and ".0".
    std::array<char, 32> buffer;
    char* p = buffer.data();
    if (shortest.negative) *p++ = '-';
    if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -e - 1, '0');
        p = std::copy(d.begin(), d.end(), p);
    } else if (static_cast<std::size_t>(e) + 1 < n) {
        const auto point = d.begin() + e + 1;
        p = std::copy(d.begin(), point, p);
        *p++ = '.';
        p = std::copy(point, d.end(), p);
    } else {
        p = std::copy(d.begin(), d.end(), p);
        p = std::fill_n(p, static_cast<std::size_t>(e) + 1 - n, '0');
        *p++ = '.';
        *p++ = '0';
    }
    return std::string(buffer.data(), p);
}

std::string complex_part_text(double x) {
    std::string text = float_repr(x);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

std::string complex_repr(double re, double im) {
    const std::string imag = complex_part_text(im);
    // Only a real part of +0.0 is left out: -0.0 must stay visible, as (-0+1j).
    if (std::bit_cast<std::uint64_t>(re) == 0) return imag + "j";
    std::string out = "(" + complex_part_text(re);
    if (!imag.starts_with('-')) out += '+';
    out += imag;
    out += "j)";
    return out;
}

}  // namespace ko::pyfmt
