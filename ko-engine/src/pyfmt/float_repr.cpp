#include "pyfmt/float_repr.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "num/decimal_text.h"
#include "pyfmt/scientific_digits.h"

namespace ko::pyfmt {

namespace {

// repr(float) writes decimal exponents -4..15 positionally (at most 16 integer
// digits, at most four zeros after the point) and all others in exponent form.
constexpr int kLowestPositionalExponent = -4;
constexpr int kHighestPositionalExponent = 15;

// The text of nan, the infinities and the zeros.
char* write_word(char* out, std::string_view word) {
    std::memcpy(out, word.data(), word.size());
    return out + word.size();
}

// x as an integer when it is a whole number below 2^53 in magnitude.
std::optional<std::int64_t> small_whole_number(double x) {
    if (!(std::fabs(x) < 0x1p53)) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(x);
    if (static_cast<double>(whole) != x) return std::nullopt;
    return whole;
}

// A whole number below 2^53 in magnitude is an exact integer whose neighbours
// lie at most 1 away, so no decimal of fewer digits reads back to it: its text
// is the integer's digits and ".0" (positional, as it is below 10^16).
char* write_whole_number(char* out, char* end, std::int64_t whole) {
    out = std::to_chars(out, end, whole).ptr;
    std::memcpy(out, ".0", 2);
    return out + 2;
}

// The shortest digits of a finite, non-zero x laid out as repr does, from p on.
char* write_shortest(char* p, double x) {
    const num::ShortestDigits shortest = num::shortest_digits(x);
    const char* d = shortest.digit_chars.data();
    constexpr std::size_t kAllDigits = sizeof shortest.digit_chars;
    const int e = shortest.exponent;
    const int n = shortest.digit_count;

    // The digits are copied as a whole block of kAllDigits and then cut where
    // the text ends, so every copy has a fixed size; chars leaves room for
    // that. The text itself is at most a sign, "0.", three zeros and 17 digits,
    // or 16 digits and ".0", or "d.dddddddddddddddde-308".
    if (shortest.negative) *p++ = '-';
    if (e < kLowestPositionalExponent || e > kHighestPositionalExponent) {
        *p++ = d[0];
        if (n > 1) {
            *p++ = '.';
            std::memcpy(p, d + 1, kAllDigits - 1);
            p += n - 1;
        }
        p = write_exponent(p, e);
    } else if (e < 0) {
        std::memcpy(p, "0.000", 5);  // "0." and -e - 1 zeros
        p += 1 - e;
        std::memcpy(p, d, kAllDigits);
        p += n;
    } else if (e + 1 < n) {
        // The digits, then those after the point moved one place on.
        std::memcpy(p, d, kAllDigits);
        std::memmove(p + e + 2, p + e + 1, kAllDigits - 1);
        p[e + 1] = '.';
        p += n + 1;
    } else {
        // Whole: the digits, zeros up to the point, and ".0".
        std::memcpy(p, d, kAllDigits);
        std::memset(p + n, '0', kAllDigits - 1);
        p += e + 1;
        std::memcpy(p, ".0", 2);
        p += 2;
    }
    return p;
}

}  // namespace

FloatReprText float_repr_text(double x) {
    FloatReprText text;
    char* const first = text.chars.data();
    char* end = nullptr;
    if (std::isnan(x)) {
        end = write_word(first, "nan");
    } else if (std::isinf(x)) {
        end = write_word(first, x > 0 ? "inf" : "-inf");
    } else if (x == 0.0) {
        end = write_word(first, std::signbit(x) ? "-0.0" : "0.0");
    } else if (const std::optional<std::int64_t> whole = small_whole_number(x)) {
        end = write_whole_number(first, first + text.chars.size(), *whole);
    } else {
        end = write_shortest(first, x);
    }
    text.size = static_cast<std::uint8_t>(end - first);
    return text;
}

std::string float_repr(double x) {
    return std::string(float_repr_text(x).view());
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
