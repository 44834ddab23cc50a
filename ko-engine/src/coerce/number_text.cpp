/*
 * Turns given values and texts into numbers, along two separate paths. read_number accepts any
 * case of GivenValue and returns a finite double or a message for the user. The other path handles
 * whole numbers in text: looks_like_integer tests the form, and integer_text_value then computes
 * the value without going through a double, so large integers keep all their digits. Both paths
 * treat the typographic minus as "-" and drop commas, but only the integer path drops "_" itself.
 */
#include "coerce/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "coerce/value_text.h"
#include "num/float_text.h"
#include "unicode/trim.h"

namespace ko::coerce {

namespace {

constexpr std::string_view MINUS_SIGN = "\u2212";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The text with every U+2212 MINUS SIGN written as "-".
std::string with_ascii_minus(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // The sign takes several bytes in UTF-8, so it is matched as a sequence; all other bytes
        // are copied one by one.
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

std::expected<double, std::string> read_number(const GivenValue& value, std::string_view name) {
    double x = 0.0;
    switch (value.kind()) {
        case GivenKind::Int:
            // Beyond 2^53 not every integer has its own double: 9007199254740993 becomes
            // 9007199254740992.0.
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
                // The changes are made on a copy, so an error message still shows the text as the
                // caller wrote it. Commas go wherever they stand: "1,2" is parsed as "12".
                std::string cleaned = with_ascii_minus(*text);
                std::erase(cleaned, ',');
                std::optional<double> parsed = num::parse_float_text(cleaned);
                if (!parsed) return std::unexpected(not_a_number(name, value));
                x = *parsed;
                break;
            }
            // `json` cannot be null here, since a Text value has already left through the branch
            // above.
            if (std::optional<bool> flag = json->as_bool()) {
                std::string message(name);
                message += ": expected a number, got ";
                message += *flag ? "True" : "False";
                return std::unexpected(std::move(message));
            }
            const json::Number* number = json->as_number();
            if (!number) return std::unexpected(not_a_number(name, value));
            x = number->to_double();
            // Checked here and not left to the test below, so that a JSON number beyond the double
            // range is reported as "not a number" instead of "not a finite number".
            if (!std::isfinite(x)) return std::unexpected(not_a_number(name, value));
            break;
        }
    }
    // Catches a Float that is NaN or infinite, and a text that parsed to such a value.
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
    // A digit must follow the sign directly, so "-,5" and "_1" are refused although "," and "_"
    // may come later.
    if (body.empty() || !is_digit(body.front())) return false;
    for (char c : body)
        if (!is_digit(c) && c != ',' && c != '_') return false;
    return true;
}

std::optional<std::int64_t> integer_text_value(std::string_view text) {
    // Separators are removed before the form is checked, so ",5" gives 5 here while
    // looks_like_integer refuses it. Ask that function first.
    std::string digits = with_ascii_minus(unicode::trim_white_space(text));
    std::erase(digits, ',');
    std::erase(digits, '_');
    std::string_view rest = digits;
    // One sign, then a digit ("+-5" is no integer). from_chars takes "-" but
    // not "+", so a "+" is dropped here.
    const bool plus = !rest.empty() && rest.front() == '+';
    const bool minus = !rest.empty() && rest.front() == '-';
    if (plus) rest.remove_prefix(1);
    const std::size_t first_digit = minus ? 1 : 0;
    if (rest.size() <= first_digit || !is_digit(rest[first_digit])) return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // An out-of-range number sets ec: 9223372036854775808 gives nothing, while
    // -9223372036854775808 still fits. The end test refuses leftovers such as the ".5" of "12.5".
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return value;
}

}  // namespace ko::coerce
