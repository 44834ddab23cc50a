#include "json/number.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "num/decimal_text.h"

namespace ko::json {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Advances past a run of digits; returns how many there were.
std::size_t skip_digits(std::string_view text, std::size_t& i) {
    std::size_t start = i;
    while (i < text.size() && is_digit(text[i]))
        ++i;
    return i - start;
}

}  // namespace

bool is_number_text(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '0') {
        ++i;  // a leading zero stands alone: "01" is not a number
    } else if (skip_digits(text, i) == 0) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (skip_digits(text, i) == 0) return false;  // "1." has no fraction digits
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (skip_digits(text, i) == 0) return false;
    }
    return i == text.size();
}

Number::Number(std::int64_t value) {
    std::array<char, 24> buffer{};  // "-9223372036854775808" is 20 characters
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text_.assign(buffer.data(), end);
}

std::optional<Number> Number::from_double(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // to_chars' shortest form is always valid JSON: "1e+16", "5e-324", "-0".
    return Number(num::shortest_text(value));
}

std::optional<Number> Number::from_text(std::string_view text) {
    if (!is_number_text(text)) return std::nullopt;
    return Number(std::string(text));
}

Number Number::from_own_text(std::string_view text) {
    return Number(OwnText{}, text);
}

Number::Number(OwnText, std::string_view text) : text_(text) {
    assert(is_number_text(text));
}

std::optional<std::int64_t> Number::to_int64() const {
    if (text_.find_first_of(".eE") != std::string::npos) return std::nullopt;
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    if (ec != std::errc() || ptr != text_.data() + text_.size()) return std::nullopt;
    return value;
}

double Number::to_double() const {
    // Every JSON number text is a decimal text read_decimal accepts.
    return num::read_decimal(text_).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace ko::json
