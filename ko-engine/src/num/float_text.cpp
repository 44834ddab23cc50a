#include "num/float_text.h"

#include <limits>
#include <string>

#include "num/decimal_text.h"
#include "unicode/trim.h"

namespace ko::num {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i]) return false;
    }
    return true;
}

// Every "_" stands between two ASCII digits (so none leads, trails or doubles).
bool underscores_between_digits(std::string_view body) {
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '_') continue;
        if (i == 0 || i + 1 == body.size()) return false;
        if (!is_digit(body[i - 1]) || !is_digit(body[i + 1])) return false;
    }
    return true;
}

// The characters of a decimal literal, at least one digit, and a first character
// that cannot start an exponent or a second sign.
bool plausible_decimal(std::string_view body) {
    bool has_digit = false;
    for (char c : body) {
        if (is_digit(c)) {
            has_digit = true;
        } else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') {
            return false;
        }
    }
    const char first = body.front();
    return has_digit && first != 'e' && first != 'E' && first != '+' && first != '-';
}

}  // namespace

std::optional<double> parse_float_text(std::string_view text) {
    std::string_view body = unicode::trim_white_space(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (equals_ignoring_ascii_case(body, "infinity") || equals_ignoring_ascii_case(body, "inf"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (equals_ignoring_ascii_case(body, "nan")) return std::numeric_limits<double>::quiet_NaN();

    if (!underscores_between_digits(body)) return std::nullopt;
    std::string digits;
    digits.reserve(body.size());
    for (char c : body)
        if (c != '_') digits.push_back(c);
    if (digits.empty() || !plausible_decimal(digits)) return std::nullopt;

    // The body has no sign and no letters but e/E, so the strict reader sees a
    // plain decimal literal and rejects every other arrangement ("1e", "1.2.3").
    const std::optional<double> value = num::read_decimal(digits);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

}  // namespace ko::num
