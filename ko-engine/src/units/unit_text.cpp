#include "units/unit_text.h"

#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::units {

namespace {

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// The characters of a symbol run: ASCII letters, the degree sign, both mu
// characters and the capital omega.
bool is_symbol_char(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'\u00B0' ||
           c == U'\u00B5' || c == U'\u03BC' || c == U'\u03A9';
}

std::size_t skip_white_space(std::string_view text, std::size_t i) {
    while (i < text.size()) {
        const unicode::Decoded d = unicode::decode_utf8(text, i);
        if (!d.valid || !unicode::is_white_space(d.code_point)) break;
        i += d.length;
    }
    return i;
}

// Past one or more ASCII digits at i; nothing when there is no digit there.
std::optional<std::size_t> skip_digits(std::string_view text, std::size_t i) {
    const std::size_t start = i;
    while (i < text.size() && is_ascii_digit(text[i]))
        ++i;
    if (i == start) return std::nullopt;
    return i;
}

// "^(", white space, an optional "-", digits, white space, optionally "/" with
// white space and digits and white space, then ")". `i` is just past "^(".
std::optional<std::size_t> skip_parenthesised_exponent(std::string_view text, std::size_t i) {
    i = skip_white_space(text, i);
    if (i < text.size() && text[i] == '-') ++i;
    std::optional<std::size_t> next = skip_digits(text, i);
    if (!next) return std::nullopt;
    i = skip_white_space(text, *next);
    if (i < text.size() && text[i] == '/') {
        i = skip_white_space(text, i + 1);
        next = skip_digits(text, i);
        if (!next) return std::nullopt;
        i = skip_white_space(text, *next);
    }
    if (i >= text.size() || text[i] != ')') return std::nullopt;
    return i + 1;
}

// "^", an optional "-" right after it, digits, and optionally "." with digits.
// `i` is just past "^". No "+" sign, no white space.
std::optional<std::size_t> skip_plain_exponent(std::string_view text, std::size_t i) {
    if (i < text.size() && text[i] == '-') ++i;
    const std::optional<std::size_t> next = skip_digits(text, i);
    if (!next) return std::nullopt;
    i = *next;
    if (i + 1 < text.size() && text[i] == '.' && is_ascii_digit(text[i + 1])) {
        i = *skip_digits(text, i + 1);
    }
    return i;
}

// True when the character at byte i may not follow a "1" token: "1" before a
// letter or digit of any script, "." or "_" starts a number or a name, not the
// dimensionless unit.
bool continues_a_one(std::string_view text, std::size_t i) {
    const unicode::Decoded d = unicode::decode_utf8(text, i);
    if (!d.valid) return false;
    const char32_t c = d.code_point;
    return unicode::is_alphabetic(c) || unicode::is_numeric(c) || c == U'.' || c == U'_';
}

}  // namespace

std::optional<std::string_view> normalise_unit_char(char32_t c) {
    switch (c) {
        case U'\u00B2':  // superscript two
            return "^2";
        case U'\u00B3':  // superscript three
            return "^3";
        case U'\u00B7':  // middle dot
        case U'\u22C5':  // dot operator
            return "*";
        case U'\u2212':  // minus sign
            return "-";
        default:
            return std::nullopt;
    }
}

std::string normalise_unit_text(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (auto it = unicode::code_points(text).begin(); it != std::default_sentinel; ++it) {
        const std::optional<std::string_view> replacement =
            it.valid() ? normalise_unit_char(*it) : std::nullopt;
        if (replacement) {
            folded += *replacement;
        } else {
            folded += text.substr(it.offset(), it.length());
        }
    }

    std::string powered;
    powered.reserve(folded.size());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (folded[i] == '*' && i + 1 < folded.size() && folded[i + 1] == '*') {
            powered += '^';
            ++i;
        } else {
            powered += folded[i];
        }
    }
    return std::string(unicode::trim_white_space(powered));
}

std::optional<std::vector<UnitToken>> tokenize_unit_text(std::string_view text) {
    std::vector<UnitToken> tokens;
    std::size_t i = skip_white_space(text, 0);
    while (i < text.size()) {
        const unicode::Decoded d = unicode::decode_utf8(text, i);
        if (!d.valid) return std::nullopt;
        const char32_t c = d.code_point;
        std::size_t end = i + d.length;
        UnitTokenKind kind = UnitTokenKind::Symbol;
        switch (c) {
            case U'(':
                kind = UnitTokenKind::Open;
                break;
            case U')':
                kind = UnitTokenKind::Close;
                break;
            case U'*':
                kind = UnitTokenKind::Times;
                break;
            case U'/':
                kind = UnitTokenKind::Divide;
                break;
            case U'%':
                kind = UnitTokenKind::Symbol;
                break;
            case U'1':
                if (continues_a_one(text, end)) return std::nullopt;
                kind = UnitTokenKind::One;
                break;
            case U'^': {
                const bool parenthesised = end < text.size() && text[end] == '(';
                const std::optional<std::size_t> past =
                    parenthesised ? skip_parenthesised_exponent(text, end + 1)
                                  : skip_plain_exponent(text, end);
                if (!past) return std::nullopt;
                end = *past;
                kind = UnitTokenKind::Exponent;
                break;
            }
            default: {
                if (!is_symbol_char(c)) return std::nullopt;
                while (end < text.size()) {
                    const unicode::Decoded next = unicode::decode_utf8(text, end);
                    if (!next.valid || !is_symbol_char(next.code_point)) break;
                    end += next.length;
                }
                kind = UnitTokenKind::Symbol;
                break;
            }
        }
        tokens.push_back({kind, text.substr(i, end - i)});
        i = skip_white_space(text, end);
    }
    return tokens;
}

}  // namespace ko::units
