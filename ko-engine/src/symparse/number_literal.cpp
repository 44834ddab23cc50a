/*
 * Turns the text of a number token into a parse node, or into nothing when it breaks the literal
 * rules. The text is put in lower case once, so the helpers look only for small letters. Radix
 * prefixes are tried first, then the imaginary suffix, then plain integers, and what remains must
 * be a float.
 */
#include "symparse/number_literal.h"

#include <algorithm>

#include "num/decimal_text.h"

namespace ko::symparse {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_hex_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool all_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), is_digit);
}

// Expects a two-character prefix in lower case. One underscore may follow it, so 0x_ff gives 255,
// while 0x__ff keeps a leading underscore and is refused.
std::optional<ParseNode> radix_integer(std::string_view text, int radix) {
    std::string_view rest = text.substr(2);
    if (!rest.empty() && rest.front() == '_') rest.remove_prefix(1);
    const auto digits = strip_digit_underscores(rest);
    if (!digits || digits->empty()) return std::nullopt;
    for (char c : *digits) {
        // A character that is no hexadecimal digit gets the value radix and so fails the test
        // below, as does the 2 in 0b12. Only valid digits reach mpz_class, whose constructor
        // throws on others.
        const int value = is_digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : radix;
        if (value >= radix) return std::nullopt;
    }
    return ParseNode::make_integer(mpz_class(*digits, radix));
}

// An optional sign and at least one digit.
bool is_exponent(std::string_view s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    return !s.empty() && all_digits(s);
}

bool is_mantissa(std::string_view s) {
    if (s.empty() || s == ".") return false;
    if (std::count(s.begin(), s.end(), '.') > 1) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return is_digit(c) || c == '.'; });
}

// Expects lower case without underscores. 1.5e3 splits into mantissa 1.5 and exponent 3; without
// an "e" the mantissa is the whole text.
std::optional<ParseNode> float_literal(const std::string& text) {
    const std::size_t e = text.find('e');
    const std::string_view mantissa = std::string_view(text).substr(0, e);
    if (e != std::string::npos && !is_exponent(std::string_view(text).substr(e + 1)))
        return std::nullopt;
    if (!is_mantissa(mantissa)) return std::nullopt;
    if (e == std::string::npos && mantissa.find('.') == std::string_view::npos) return std::nullopt;
    const auto value = num::read_decimal(text);
    if (!value) return std::nullopt;
    return ParseNode::make_float(*value);
}

}  // namespace

std::optional<std::string> strip_digit_underscores(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '_') {
            out.push_back(text[i]);
            continue;
        }
        // Hexadecimal digits count as neighbours because radix_integer uses this function too. In
        // 1__0 the first underscore is followed by another one, so the text is refused.
        const bool between_digits =
            i > 0 && i + 1 < text.size() && is_hex_char(text[i - 1]) && is_hex_char(text[i + 1]);
        if (!between_digits) return std::nullopt;
    }
    return out;
}

std::optional<ParseNode> parse_number_literal(std::string_view literal) {
    std::string text(literal);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');

    if (text.size() >= 2 && text[0] == '0') {
        if (text[1] == 'x') return radix_integer(text, 16);
        if (text[1] == 'o') return radix_integer(text, 8);
        if (text[1] == 'b') return radix_integer(text, 2);
    }
    // The recursive call only checks the part before the suffix; its value is dropped. A lone "j"
    // leaves an empty text and is refused.
    if (!text.empty() && text.back() == 'j') {
        if (!parse_number_literal(std::string_view(text).substr(0, text.size() - 1)))
            return std::nullopt;
        return ParseNode::make_constant();
    }
    const auto stripped = strip_digit_underscores(text);
    if (!stripped || stripped->empty()) return std::nullopt;
    if (all_digits(*stripped)) {
        // Zeros alone are allowed, so 00 is 0, but 007 is refused.
        const bool leading_zero = stripped->size() >= 2 && stripped->front() == '0';
        if (leading_zero && stripped->find_first_not_of('0') != std::string::npos)
            return std::nullopt;
        return ParseNode::make_integer(mpz_class(*stripped, 10));
    }
    return float_literal(*stripped);
}

}  // namespace ko::symparse
