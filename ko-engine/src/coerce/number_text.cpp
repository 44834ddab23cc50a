#include "coerce/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "coerce/value_text.h"
#include "num/decimal_text.h"
#include "unicode/trim.h"

namespace ko::coerce {

namespace {

constexpr std::string_view MINUS_SIGN = "\u2212";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equals_ascii_folded(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (ascii_lower(text[i]) != lower_word[i]) return false;
    return true;
}

// digits ("." digits?)? | "." digits, then (e|E) sign? digits, and nothing else.
bool is_decimal_literal(std::string_view body) {
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    while (i < body.size() && is_digit(body[i]))
        ++i, ++mantissa_digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && is_digit(body[i]))
            ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < body.size() && is_digit(body[i]))
            ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == body.size();
}

// The body without its "_" grouping marks, or nothing when a "_" does not stand
// between two digits.
std::optional<std::string> without_underscores(std::string_view body) {
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '_') {
            out += body[i];
            continue;
        }
        if (i == 0 || i + 1 == body.size() || !is_digit(body[i - 1]) || !is_digit(body[i + 1]))
            return std::nullopt;
    }
    return out;
}

// The text with every U+2212 MINUS SIGN written as "-".
std::string with_ascii_minus(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(MINUS_SIGN)) {
            out += '-';
            i += MINUS_SIGN.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string not_a_number(std::string_view name, const GivenValue& value) {
    std::string message(name);
    message += ": ";
    message += given_value_repr(value);
    message += " is not a number";
    return message;
}

}  // namespace

std::optional<double> parse_float_text(std::string_view text) {
    std::string_view body = unicode::trim_white_space(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (equals_ascii_folded(body, "infinity") || equals_ascii_folded(body, "inf"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (equals_ascii_folded(body, "nan")) return std::numeric_limits<double>::quiet_NaN();

    std::optional<std::string> digits = without_underscores(body);
    if (!digits || digits->empty()) return std::nullopt;
    // The first character may not be an exponent mark or a second sign; the
    // literal grammar below settles everything else.
    char first = digits->front();
    if (first == 'e' || first == 'E' || first == '+' || first == '-') return std::nullopt;
    if (!is_decimal_literal(*digits)) return std::nullopt;
    std::optional<double> value = num::read_decimal(*digits);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

std::expected<double, std::string> read_number(const GivenValue& value, std::string_view name) {
    double x = 0.0;
    switch (value.kind()) {
        case GivenKind::Int:
            x = static_cast<double>(*value.as_int());
            break;
        case GivenKind::Float:
            x = *value.as_float();
            break;
        case GivenKind::Text:
        case GivenKind::Json: {
            const std::string* text = value.as_text();
            const json::Value* json = value.as_json();
            if (json && json->as_string()) text = json->as_string();
            if (text) {
                std::string cleaned = with_ascii_minus(*text);
                std::erase(cleaned, ',');
                std::optional<double> parsed = parse_float_text(cleaned);
                if (!parsed) return std::unexpected(not_a_number(name, value));
                x = *parsed;
                break;
            }
            if (std::optional<bool> flag = json->as_bool()) {
                std::string message(name);
                message += ": expected a number, got ";
                message += *flag ? "True" : "False";
                return std::unexpected(std::move(message));
            }
            const json::Number* number = json->as_number();
            if (!number) return std::unexpected(not_a_number(name, value));
            x = number->to_double();
            if (!std::isfinite(x)) return std::unexpected(not_a_number(name, value));
            break;
        }
    }
    if (!std::isfinite(x)) {
        std::string message(name);
        message += ": ";
        message += given_value_repr(value);
        message += " is not a finite number";
        return std::unexpected(std::move(message));
    }
    return x;
}

bool looks_like_integer(std::string_view text) {
    std::string_view body = unicode::trim_white_space(text);
    if (body.starts_with(MINUS_SIGN)) {
        body.remove_prefix(MINUS_SIGN.size());
    } else if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        body.remove_prefix(1);
    }
    if (body.empty() || !is_digit(body.front())) return false;
    for (char c : body)
        if (!is_digit(c) && c != ',' && c != '_') return false;
    return true;
}

std::optional<std::int64_t> integer_text_value(std::string_view text) {
    std::string digits = with_ascii_minus(unicode::trim_white_space(text));
    std::erase(digits, ',');
    std::erase(digits, '_');
    std::string_view rest = digits;
    // from_chars takes "-" but not "+".
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    if (rest.empty() || rest.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return value;
}

}  // namespace ko::coerce
