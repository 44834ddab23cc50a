/*
 * Splits a positive double into contiguous significant digits and a decimal exponent by parsing
 * the scientific text from std::to_chars, and writes exponent suffixes. The constructor does all
 * the work; the accessors only read its results.
 */
#include "pyfmt/scientific_digits.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace ko::pyfmt {

namespace {

// "d.ddd" or "d", "e", a sign and at most three exponent digits.
constexpr std::size_t kScientificOverhead = 8;

}  // namespace

ScientificDigits::ScientificDigits(double magnitude, unsigned n) {
    char* first = small_.data();
    char* last = first + small_.size();
    // Up to 56 digits fit in the inline array; longer requests move to the heap string.
    if (n + kScientificOverhead > small_.size()) {
        large_.resize(n + kScientificOverhead);
        first = large_.data();
        last = first + large_.size();
    }
    auto [end, ec] = std::to_chars(first, last, magnitude, std::chars_format::scientific,
                                   static_cast<int>(n - 1));
    // Written as d[.ddd]e±xx: fold the point away so the digits are contiguous.
    char* e_mark =
        static_cast<char*>(std::memchr(first, 'e', static_cast<std::size_t>(end - first)));
    // For 123.0 with n = 3, "1.23e+02" has "23" moved one place left, so the first three
    // characters read "123". The exponent mark lies beyond the moved bytes and stays intact.
    if (n > 1) std::memmove(first + 1, first + 2, n - 1);
    digits_ = std::string_view(first, n);
    int exponent = 0;
    const char* exp_first = e_mark + 1;
    const bool negative = *exp_first == '-';
    ++exp_first;
    for (const char* p = exp_first; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    exponent_ = negative ? -exponent : exponent;
}

char* write_exponent(char* out, int exponent) {
    char* const room_end = out + EXPONENT_ROOM;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    // Pads to two digits: 6 gives "e+06", while -300 stays "e-300".
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, room_end, magnitude).ptr;
}

void append_exponent(std::string& out, int exponent) {
    std::array<char, EXPONENT_ROOM> buffer;
    out.append(buffer.data(), write_exponent(buffer.data(), exponent));
}

}  // namespace ko::pyfmt
