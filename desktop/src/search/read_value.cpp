#include "search/read_value.h"

#include <algorithm>
#include <utility>

#include "json/writer.h"
#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace korvel::desktop {

namespace {

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the run of characters from `from` that `belongs` accepts.
template <typename Belongs>
std::size_t run_end(std::string_view text, std::size_t from, Belongs belongs) {
    while (from < text.size() && belongs(text[from]))
        ++from;
    return from;
}

// The end of a leading number's exponent ("e", an optional sign, digits) that
// starts at `at`; `at` itself when no whole exponent starts there.
std::size_t exponent_end(std::string_view text, std::size_t at) {
    if (at >= text.size() || (text[at] != 'e' && text[at] != 'E')) return at;
    std::size_t digits = at + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    if (digits >= text.size() || !is_ascii_digit(text[digits])) return at;
    return run_end(text, digits, is_ascii_digit);
}

// Whether the code point (not the byte) at `at` is white space: a no-break
// space after the number takes two bytes.
bool white_space_at(std::string_view text, std::size_t at) {
    return ko::unicode::is_white_space(ko::unicode::decode_utf8(text, at).code_point);
}

bool is_plain(const ko::json::Value& value) {
    return value.kind() != ko::json::Kind::Array && value.kind() != ko::json::Kind::Object;
}

std::string plain_text(const ko::json::Value& value) {
    if (const std::string* text = value.as_string()) return *text;
    return ko::json::write_compact(value);
}

}  // namespace

ValueText split_number_and_unit(std::string_view text) {
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1U : 0U;
    std::size_t end = run_end(text, sign, [](char c) { return is_ascii_digit(c) || c == '.'; });
    if (end > sign) end = exponent_end(text, end);
    const std::string_view number = text.substr(sign, end - sign);
    const bool splits = end > sign && std::ranges::any_of(number, is_ascii_digit) &&
                        end < text.size() && white_space_at(text, end);
    if (!splits) return {.value = std::string(text), .unit = {}};
    return {.value = std::string(text.substr(0, end)),
            .unit = std::string(ko::unicode::trim_white_space(text.substr(end)))};
}

ValueText read_value_text(const ko::json::Value& value) {
    switch (value.kind()) {
        case ko::json::Kind::Null:
            return {};
        case ko::json::Kind::String:
            return split_number_and_unit(ko::unicode::trim_white_space(*value.as_string()));
        case ko::json::Kind::Array: {
            const ko::json::Array& items = *value.as_array();
            if (!std::ranges::all_of(items, is_plain)) break;
            std::string joined;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) joined += ", ";
                joined += plain_text(items[i]);
            }
            return {.value = std::move(joined), .unit = {}};
        }
        case ko::json::Kind::Bool:
        case ko::json::Kind::Number:
        case ko::json::Kind::Object:
            break;
    }
    return {.value = ko::json::write_compact(value), .unit = {}};
}

}  // namespace korvel::desktop
