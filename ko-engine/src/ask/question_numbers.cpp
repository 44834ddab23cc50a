/*
 * Turns the text that follows or makes up a stated value into data: the unit after a number token,
 * and the items of a list token. Units are found by growing a joined text token by token and
 * keeping the last form the unit parser accepts. Lists go through the strict JSON parser, then
 * through a recursive lenient reader only if that fails, and both results pass the same check of
 * shape and size. Nothing is kept between calls, and text that cannot be read gives an empty
 * optional.
 */
#include "ask/question_numbers.h"

#include <cmath>

#include "json/reader.h"
#include "num/decimal_text.h"
#include "pyfmt/float_repr.h"
#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"
#include "units/unit_reader.h"

namespace ko::ask {

namespace {

constexpr std::size_t MAX_UNIT_TOKENS = 7;

bool is_unit_symbol(const QuestionToken& t) {
    // An empty text would be found at position 0 of any string, so it is ruled out first.
    return !t.text.empty() && UNIT_SYMBOLS.find(t.text) != std::string_view::npos;
}

// A unit text ending in one of these waits for its next token.
bool incomplete_unit(std::string_view text) {
    return text.ends_with('(') || text.ends_with('*') || text.ends_with('-') ||
           text.ends_with('/') || text.ends_with('^');
}

void skip_white_space(const std::vector<char32_t>& chars, std::size_t& p) {
    while (p < chars.size() && unicode::is_white_space(chars[p]))
        ++p;
}

bool is_number_char(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.' || c == U'e' ||
           c == U'E';
}

}  // namespace

std::optional<UnitReading> read_unit_after(std::span<const QuestionToken> tokens,
                                           std::size_t end, std::size_t at) {
    std::string text;
    std::optional<UnitReading> best;
    for (std::size_t i = 1; i <= MAX_UNIT_TOKENS; ++i) {
        const std::size_t p = at + i;
        if (p >= end || p >= tokens.size()) break;
        const QuestionToken& t = tokens[p];
        // Only the first token may stand apart from the number: "12 m/s" reads on through "/" and
        // "s", while in "12 m / s" the spaced "/" ends the unit at "m".
        if (i >= 2 && t.spaced) break;
        if (t.kind == TokenKind::List) break;
        if (t.kind == TokenKind::Symbol && !is_unit_symbol(t)) break;
        if (i == 1 && t.kind != TokenKind::Word && t.text != "%" && t.text != "°") break;
        text += t.text;
        if (incomplete_unit(text)) continue;
        // A failed parse does not end the search, and a later success replaces an earlier one. For
        // "m/s", "m" is kept with 1 token used, "m/" is passed over as incomplete, and "m/s" wins
        // with 3; had nothing followed the "/", "m" would stand.
        if (units::UnitResult unit = units::parse_unit(text))
            best = UnitReading{text, i, *unit};
    }
    return best;
}

bool is_number_item(const json::Value& value, int depth) {
    if (value.as_number()) return true;
    // The caller passes the outer list's items at depth 0, so "[[[1]]]" is accepted and a fourth
    // level of brackets is refused.
    const json::Array* items = value.as_array();
    if (!items || depth > 1 || items->size() > MAX_LIST_ITEMS) return false;
    for (const json::Value& item : *items)
        if (!is_number_item(item, depth + 1)) return false;
    return true;
}

std::optional<json::Value> parse_loose_list(const std::vector<char32_t>& chars,
                                            std::size_t& position, int depth) {
    if (depth > 3 || position >= chars.size() || chars[position] != U'[') return std::nullopt;
    ++position;
    json::Array items;
    skip_white_space(chars, position);
    if (position >= chars.size()) return std::nullopt;
    if (chars[position] == U']') {
        ++position;
        return json::Value::array(std::move(items));
    }
    // Each pass starts with `position` inside the text, at the first character of an element; the
    // end checks after every skip keep that true.
    while (true) {
        // One element.
        if (chars[position] == U'[') {
            std::optional<json::Value> inner = parse_loose_list(chars, position, depth + 1);
            if (!inner) return std::nullopt;
            items.push_back(std::move(*inner));
        } else {
            std::string run;
            while (position < chars.size() && is_number_char(chars[position]))
                run.push_back(static_cast<char>(chars[position++]));
            // Only digits, signs, points and exponents: no inf or nan can reach here.
            const std::optional<double> x = num::read_decimal(run);
            // An exponent beyond a double's range, as in 1e999, refuses the whole list.
            if (!x || !std::isfinite(*x)) return std::nullopt;
            items.push_back(json::Value::own_number(pyfmt::float_repr(*x)));
        }
        if (items.size() > MAX_LIST_ITEMS) return std::nullopt;
        skip_white_space(chars, position);
        if (position >= chars.size()) return std::nullopt;
        if (chars[position] == U']') {
            ++position;
            return json::Value::array(std::move(items));
        }
        if (chars[position] != U',') return std::nullopt;
        ++position;
        skip_white_space(chars, position);
        if (position >= chars.size()) return std::nullopt;
        if (chars[position] == U']') {  // a trailing comma
            ++position;
            return json::Value::array(std::move(items));
        }
    }
}

std::optional<json::Value> parse_number_list(std::string_view text) {
    std::string_view trimmed = unicode::trim_white_space(text);
    std::string source(trimmed);
    if (trimmed.size() >= 2 && trimmed.front() == '(' && trimmed.back() == ')')
        source = "[" + std::string(trimmed.substr(1, trimmed.size() - 2)) + "]";
    std::optional<json::Value> value;
    // Text that is valid JSON but no array, such as "5", is not tried again leniently; it fails
    // the array check below.
    if (std::expected<json::Value, std::string> strict = json::parse(source)) {
        value = std::move(*strict);
    } else {
        std::vector<char32_t> chars;
        for (char32_t c : unicode::code_points(unicode::trim_white_space(source)))
            chars.push_back(c);
        std::size_t position = 0;
        value = parse_loose_list(chars, position, 0);
        // The list must fill the whole text: "[1, 2,] 3" stops after the bracket and is refused.
        if (position != chars.size()) value.reset();
    }
    const json::Array* items = value ? value->as_array() : nullptr;
    if (!items || items->size() > MAX_LIST_ITEMS) return std::nullopt;
    for (const json::Value& item : *items)
        if (!is_number_item(item, 0)) return std::nullopt;
    return value;
}

}  // namespace ko::ask
