#include "units/rational_text.h"

#include <cstdint>
#include <limits>
#include <string>

#include "unicode/trim.h"

namespace ko::units {

namespace {

constexpr std::uint64_t INT64_MAX_MAGNITUDE = std::numeric_limits<std::int64_t>::max();

// Powers of ten up to 10^18, the largest that fits in 64 signed bits.
constexpr int MAX_FRACTION_DIGITS = 18;

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// One or more ASCII digits and nothing else, as a magnitude of at most `limit`.
std::optional<std::uint64_t> read_digits(std::string_view digits, std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (!is_ascii_digit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// An optional "+" or "-", then ASCII digits only, within the int64 range.
std::optional<std::int64_t> read_int64(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A negative value may reach 2^63 in magnitude (INT64_MIN).
    const std::optional<std::uint64_t> m =
        read_digits(text, negative ? INT64_MAX_MAGNITUDE + 1 : INT64_MAX_MAGNITUDE);
    if (!m) return std::nullopt;
    if (!negative) return static_cast<std::int64_t>(*m);
    if (*m == 0) return 0;
    return -static_cast<std::int64_t>(*m - 1) - 1;
}

std::optional<Ratio> read_quotient(std::string_view text, std::size_t slash) {
    const std::optional<std::int64_t> p =
        read_int64(unicode::trim_white_space(text.substr(0, slash)));
    const std::optional<std::int64_t> q =
        read_int64(unicode::trim_white_space(text.substr(slash + 1)));
    if (!p || !q) return std::nullopt;
    return make_ratio(*p, *q);  // nothing for q = 0
}

std::optional<Ratio> read_decimal(std::string_view text, std::size_t point) {
    const bool negative = text.front() == '-';
    std::string_view whole = text.substr(0, point);
    while (!whole.empty() && (whole.front() == '+' || whole.front() == '-'))
        whole.remove_prefix(1);
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.size() > MAX_FRACTION_DIGITS) return std::nullopt;

    // The digits on both sides of the point make one integer N. They must be
    // digits only: a sign after the point ("1.-5", ".-5") is no decimal.
    std::string digits(whole);
    digits += fraction;
    const std::optional<std::uint64_t> n = read_digits(digits, INT64_MAX_MAGNITUDE);
    if (!n) return std::nullopt;

    std::int64_t power = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i)
        power *= 10;
    const auto value = static_cast<std::int64_t>(*n);
    return make_ratio(negative ? -value : value, power);
}

}  // namespace

std::optional<Ratio> parse_rational(std::string_view text) {
    text = unicode::trim_white_space(text);
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        return read_quotient(text, slash);
    }
    if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
        return read_decimal(text, point);
    }
    const std::optional<std::int64_t> n = read_int64(text);
    if (!n) return std::nullopt;
    return integer_ratio(*n);
}

}  // namespace ko::units
