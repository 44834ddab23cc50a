/*
 * Renders a JSON value as display text by recursion. format_answer_value chooses by kind and calls
 * itself for array items, while object_text calls back into it for members, so nested values
 * follow the same rules. A value without text empties everything around it: a null inside an inner
 * array leaves the outermost value without text too.
 */
#include "explain/answer_value_text.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "num/decimal_text.h"
#include "pyfmt/format_sig.h"

namespace ko::explain {

namespace {

// Answers show 6 significant digits.
constexpr unsigned ANSWER_DIGITS = 6;

// Text that cannot be read as a decimal becomes NaN, so callers have a double to format in each
// case.
double number_value(const json::Number& number) {
    return num::read_decimal(number.text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::string number_text(const json::Number& number) {
    const std::string& text = number.text();
    // The spelling decides, not the value: "1e3" is formatted, while "1234567" is returned as
    // written. Sending integers through a double would cut them to 6 digits.
    if (text.find_first_of(".eE") != std::string::npos)
        return pyfmt::format_sig(number_value(number), ANSWER_DIGITS);
    if (text == "-0") return "0";
    return text;  // an integer keeps every digit, however many
}

// The text of an object {"re": x, "im": y} (either order); nothing when either
// part is not a number.
std::optional<std::string> complex_text(const json::Value& re, const json::Value& im) {
    const json::Number* re_number = re.as_number();
    const json::Number* im_number = im.as_number();
    if (!re_number || !im_number) return std::nullopt;
    double x = number_value(*re_number);
    double y = number_value(*im_number);
    std::string text = pyfmt::format_sig(x, ANSWER_DIGITS);
    // signbit, not y < 0: -0.0 shows its sign; NaN shows "+".
    text += (std::signbit(y) && !std::isnan(y)) ? " - " : " + ";
    // The sign is already written, so the absolute value is used: an im of -2 gives " - 2i" and
    // not " - -2i".
    text += pyfmt::format_sig(std::fabs(y), ANSWER_DIGITS);
    text += 'i';
    return text;
}

std::optional<std::string> object_text(const json::Object& object) {
    // With a third member the object is written as a plain one, so nothing is lost. Once both keys
    // are present there is no way back to that form: a part that is not a number leaves the object
    // without text.
    if (object.size() == 2) {
        const json::Value* re = object.find("re");
        const json::Value* im = object.find("im");
        if (re && im) return complex_text(*re, *im);
    }
    std::string text = "{";
    bool first = true;
    for (const json::Member& member : object) {
        std::optional<std::string> value = format_answer_value(member.value);
        if (!value) return std::nullopt;
        if (!first) text += ", ";
        first = false;
        text += member.key;
        text += ": ";
        text += *value;
    }
    text += '}';
    return text;
}

}  // namespace

std::optional<std::string> format_answer_value(const json::Value& value) {
    switch (value.kind()) {
        case json::Kind::Null:
            return std::nullopt;
        case json::Kind::Bool:
            return *value.as_bool() ? "yes" : "no";
        case json::Kind::Number:
            return number_text(*value.as_number());
        case json::Kind::String:
            return *value.as_string();
        case json::Kind::Array: {
            std::string text = "[";
            bool first = true;
            for (const json::Value& item : *value.as_array()) {
                std::optional<std::string> item_text = format_answer_value(item);
                if (!item_text) return std::nullopt;
                if (!first) text += ", ";
                first = false;
                text += *item_text;
            }
            text += ']';
            return text;
        }
        case json::Kind::Object:
            return object_text(*value.as_object());
    }
    // Each case above returns, so this is reached only for a kind outside the listed ones.
    return std::nullopt;
}

}  // namespace ko::explain
