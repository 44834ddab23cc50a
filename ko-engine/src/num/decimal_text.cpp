#include "num/decimal_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "num/significant_digits.h"

namespace ko::num {

namespace {

// 10^MAX_EXACT_SIGNIFICANT: the digits of a rounding that carried into one more place.
constexpr std::uint64_t TEN_TO_MAX_EXACT = 1'000'000'000'000'000;
static_assert(MAX_EXACT_SIGNIFICANT == 15);

// Large enough for any shortest double text ("-2.2250738585072014e-308").
constexpr std::size_t kTextBuffer = 32;

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i]) return false;
    }
    return true;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The shape of a text that follows the decimal grammar from_chars would
// accept minus its extras: digits with at most one ".", at least one digit,
// then optionally e/E, a sign and digits.
struct PlainDecimal {
    std::size_t mantissa_digits = 0;
    std::size_t fraction_digits = 0;
    bool has_exponent = false;
};

std::optional<PlainDecimal> scan_plain_decimal(std::string_view text) {
    PlainDecimal d;
    std::size_t i = 0;
    while (i < text.size() && is_digit(text[i]))
        ++i;
    d.mantissa_digits = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t first = ++i;
        while (i < text.size() && is_digit(text[i]))
            ++i;
        d.fraction_digits = i - first;
        d.mantissa_digits += d.fraction_digits;
    }
    if (d.mantissa_digits == 0) return std::nullopt;
    if (i == text.size()) return d;
    if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
    d.has_exponent = true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent_first = i;
    while (i < text.size() && is_digit(text[i]))
        ++i;
    if (i == exponent_first || i != text.size()) return std::nullopt;
    return d;
}

// from_chars reports out-of-range without a value: decide between infinity and
// zero by whether the text's value has a non-zero digit beyond the range. The
// text is already known to be a plain decimal with a non-zero digit.
bool overflows(std::string_view text) {
    // Decimal exponent of the first significant digit.
    long long first_digit_exponent = 0;
    bool seen_point = false, seen_nonzero = false;
    long long leading = 0;  // digits before the point, counted from the first non-zero
    long long zeros_after_point = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        char c = text[i];
        if (c == '.') {
            seen_point = true;
            continue;
        }
        if (!seen_nonzero && c == '0') {
            if (seen_point) ++zeros_after_point;
            continue;
        }
        seen_nonzero = true;
        if (!seen_point) ++leading;
    }
    first_digit_exponent = leading > 0 ? leading - 1 : -(zeros_after_point + 1);
    long long exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negative = false;
        if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
        for (; i < text.size(); ++i) {
            // Saturate: anything this large is out of every range anyway.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return first_digit_exponent + exponent > 0;
}

// 10^0 .. 10^15, exact as doubles.
constexpr std::array<double, 16> EXACT_POWERS_OF_TEN = [] {
    std::array<double, 16> p{};
    double v = 1;
    for (double& e : p) {
        e = v;
        v *= 10;
    }
    return p;
}();

// The nearest double to a plain decimal of at most 15 digits and no exponent
// ("200.0", "0.166666666667", "1200"), the commonest numbers given: its digits
// as an integer m < 10^15 and 10^f for f fraction digits are exact doubles, so
// the one correctly rounded division m / 10^f is the nearest double. Nothing
// for any other.
std::optional<double> short_plain_value(std::string_view text, const PlainDecimal& shape) {
    if (shape.has_exponent || shape.mantissa_digits > 15) return std::nullopt;
    std::uint64_t m = 0;
    for (const char c : text)
        if (c != '.') m = m * 10 + static_cast<std::uint64_t>(c - '0');
    const auto whole = static_cast<double>(m);
    return shape.fraction_digits > 0 ? whole / EXACT_POWERS_OF_TEN[shape.fraction_digits] : whole;
}

// The eight decimal digits of v < 10^8, leading zeros included, one per byte
// of a 64-bit word in memory order (first digit in the lowest byte), as values
// 0..9. The word is split into lanes in three steps, all lanes at once: two
// 32-bit lanes of four digits, four 16-bit lanes of two, eight bytes of one.
// Each division by 100 or 10 is a multiplication by a reciprocal that is exact
// below 10^4 and 100 respectively.
std::uint64_t eight_digits(std::uint32_t v) {
    const std::uint64_t fours = (v / 10'000) | (static_cast<std::uint64_t>(v % 10'000) << 32);
    const std::uint64_t fours_over_100 = ((fours * 10'486) >> 20) & 0x0000'007F'0000'007F;
    const std::uint64_t twos = ((fours - 100 * fours_over_100) << 16) | fours_over_100;
    const std::uint64_t twos_over_10 = ((twos * 103) >> 10) & 0x000F'000F'000F'000F;
    return twos_over_10 | ((twos - 10 * twos_over_10) << 8);
}

constexpr std::uint64_t ASCII_ZEROS = 0x3030'3030'3030'3030;  // '0' in every byte

// The shortest digits of a double that some decimal of at most 15 significant
// digits reads back to: that decimal is then unique (two such decimals lie
// further apart than two neighbouring doubles) and is the double rounded to 15
// digits, less its trailing zeros. False, leaving out untouched, for the doubles
// that need 16 or 17 digits or lie beyond the exact road; the general algorithm
// answers those.
bool short_decimal_digits(double value, ShortestDigits& out) {
    const std::optional<SignificantDigits> d = round_significant(value, MAX_EXACT_SIGNIFICANT);
    if (!d || significant_value(*d) != std::fabs(value)) return false;
    std::uint64_t digits = d->digits;
    int exponent = MAX_EXACT_SIGNIFICANT - 1 - d->scale;
    if (digits == TEN_TO_MAX_EXACT) {  // the rounding carried into one more place
        digits /= 10;
        ++exponent;
    }
    // The 15 digits and a final zero as two words of eight. Trailing zero
    // digits are high zero bytes: those of the low word, and when it is all
    // zeros, those of the high word too (which has a non-zero first digit).
    const std::uint64_t sixteen = digits * 10;
    const std::uint64_t high = eight_digits(static_cast<std::uint32_t>(sixteen / 100'000'000));
    const auto low_part = static_cast<std::uint32_t>(sixteen % 100'000'000);
    const std::uint64_t low = low_part == 0 ? 0 : eight_digits(low_part);  // 7 digits or fewer
    const int trailing_zeros =
        low != 0 ? std::countl_zero(low) / 8 : 8 + std::countl_zero(high) / 8;
    out.negative = std::signbit(value);
    out.exponent = exponent;
    out.digit_count = static_cast<std::uint8_t>(16 - trailing_zeros);
    const std::uint64_t high_chars = high | ASCII_ZEROS;
    const std::uint64_t low_chars = low | ASCII_ZEROS;
    std::memcpy(out.digit_chars.data(), &high_chars, 8);
    std::memcpy(out.digit_chars.data() + 8, &low_chars, 8);
    return true;
}

}  // namespace

ShortestDigits shortest_digits(double value) {
    ShortestDigits result;
    if (short_decimal_digits(value, result)) return result;
    std::array<char, kTextBuffer> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::scientific);
    std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

    if (!text.empty() && text.front() == '-') {
        result.negative = true;
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    for (char c : mantissa)
        if (c != '.') result.digit_chars[result.digit_count++] = c;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    result.exponent);
    if (result.digits() == "0") result.exponent = 0;
    return result;
}

std::string shortest_text(double value) {
    std::array<char, kTextBuffer> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

std::optional<double> read_decimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const double sign = negative ? -1.0 : 1.0;
    if (equals_ignoring_ascii_case(text, "inf") || equals_ignoring_ascii_case(text, "infinity"))
        return sign * std::numeric_limits<double>::infinity();
    if (equals_ignoring_ascii_case(text, "nan"))
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    const std::optional<PlainDecimal> plain = scan_plain_decimal(text);
    if (!plain) return std::nullopt;
    if (const std::optional<double> quick = short_plain_value(text, *plain)) return sign * *quick;

    double value = 0.0;
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        value = overflows(text) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return sign * value;
}

}  // namespace ko::num
