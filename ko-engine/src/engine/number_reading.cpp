/*
 * Turns a caller's value into a double, in one of two ways that share only the decimal reader. The
 * plain way drops the blanks of a text and accepts a quotient; the quantity way measures the
 * number at the start of the text byte by byte and takes what follows as the unit. Neither throws
 * for an unreadable value: an empty optional says so, and the caller words the message.
 */
#include "engine/number_reading.h"

#include "num/decimal_text.h"
#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::engine {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The text without any white-space character.
std::string without_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Bytes that are not valid UTF-8 are copied like other characters, so a damaged text is not
    // repaired into a number by dropping them.
    for (auto it = unicode::code_points(text).begin(); it != std::default_sentinel; ++it)
        if (!(it.valid() && unicode::is_white_space(*it)))
            out.append(text.substr(it.offset(), it.length()));
    return out;
}

// True when a letter other than the exponent mark stands in the text, so that
// "inf", "nan" and "2m" are not read as numbers.
bool has_letter_besides_exponent(std::string_view text) {
    for (char32_t c : unicode::code_points(text))
        if (c != U'e' && c != U'E' && unicode::is_alphabetic(c)) return true;
    return false;
}

std::optional<double> read_plain_text(std::string_view text) {
    std::string rest = without_white_space(text);
    // The quotient is tried before the letter check, which is why "3/inf" can be read while "inf"
    // alone is refused.
    if (std::size_t slash = rest.find('/'); slash != std::string::npos) {
        std::optional<double> numerator =
            num::read_decimal(std::string_view(rest).substr(0, slash));
        std::optional<double> denominator =
            num::read_decimal(std::string_view(rest).substr(slash + 1));
        // The test also refuses a denominator of -0.0, which compares equal to 0.0. A NaN
        // denominator passes it and makes the quotient NaN.
        if (!numerator || !denominator || *denominator == 0.0) return std::nullopt;
        return *numerator / *denominator;
    }
    if (rest.empty() || has_letter_besides_exponent(rest)) return std::nullopt;
    return num::read_decimal(rest);
}

// The length of the number at the start of `text` (sign, mantissa, optional
// exponent); 0 when no number starts there.
std::size_t leading_number_length(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && is_digit(text[i]))
        ++i, ++digits;
    if (digits == 0) {
        // The size test comes first and guards both reads after it. A point needs a digit behind
        // it here, while after leading digits it may stand alone: "5.m" has a number of length 2.
        if (i + 1 >= text.size() || text[i] != '.' || !is_digit(text[i + 1])) return 0;
        ++i;
        while (i < text.size() && is_digit(text[i]))
            ++i;
    } else if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i]))
            ++i;
    }
    // An exponent counts only with a digit; otherwise the "e" begins the unit.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && is_digit(text[j])) {
            while (j < text.size() && is_digit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

std::optional<double> read_plain_number(const coerce::GivenValue& value) {
    switch (value.kind()) {
        case coerce::GivenKind::Int:
            // An integer beyond 2^53 in magnitude may be rounded here, since a double cannot hold
            // each of them.
            return static_cast<double>(*value.as_int());
        case coerce::GivenKind::Float:
            return *value.as_float();
        case coerce::GivenKind::Text:
            return read_plain_text(*value.as_text());
        case coerce::GivenKind::Json:
            if (std::optional<bool> flag = value.as_json()->as_bool()) return *flag ? 1.0 : 0.0;
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<NumberWithUnit> split_number_unit(const coerce::GivenValue& value,
                                                std::string_view default_unit) {
    if (const std::int64_t* integer = value.as_int())
        return NumberWithUnit{static_cast<double>(*integer), std::string(default_unit)};
    if (const double* real = value.as_float())
        return NumberWithUnit{*real, std::string(default_unit)};
    const std::string* text = value.as_text();
    if (!text) return std::nullopt;
    // Only the outer blanks go. A blank inside the text ends the number, so "1 000" is not joined
    // to 1000 as in the plain reading.
    std::string_view body = unicode::trim_white_space_start(*text);
    if (body.empty()) return std::nullopt;
    std::size_t length = leading_number_length(body);
    if (length == 0) return std::nullopt;
    std::optional<double> number = num::read_decimal(body.substr(0, length));
    if (!number) return std::nullopt;
    std::string_view unit = unicode::trim_white_space(body.substr(length));
    return NumberWithUnit{*number, std::string(unit.empty() ? default_unit : unit)};
}

}  // namespace ko::engine
