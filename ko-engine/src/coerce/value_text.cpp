/*
 * Renders values as text for messages and comparisons. given_value_repr chooses by case and passes
 * JSON to json_value_text, whose recursive helper appends to one shared string. given_text differs
 * from it only for a Text, which it returns without quotes, and given_list_repr joins the displays
 * of several values.
 */
#include "coerce/value_text.h"

#include <cmath>
#include <string_view>

#include "pyfmt/float_repr.h"
#include "pyfmt/string_repr.h"

namespace ko::coerce {

namespace {

std::string number_text(const json::Number& number) {
    // The integer reading comes first so that long whole numbers keep every digit. One beyond 64
    // bits falls through to the float text: 100000000000000000000 shows as "1e+20".
    if (auto whole = number.to_int64()) return std::to_string(*whole);
    double x = number.to_double();
    if (!std::isfinite(x)) return "nan";  // a JSON number too large for a double
    return pyfmt::float_repr(x);
}

void append_json_text(std::string& out, const json::Value& value) {
    switch (value.kind()) {
        case json::Kind::Null:
            out += "None";
            return;
        case json::Kind::Bool:
            out += *value.as_bool() ? "True" : "False";
            return;
        case json::Kind::Number:
            out += number_text(*value.as_number());
            return;
        case json::Kind::String:
            out += pyfmt::string_repr(*value.as_string());
            return;
        case json::Kind::Array: {
            out += '[';
            bool first = true;
            for (const json::Value& item : *value.as_array()) {
                if (!first) out += ", ";
                first = false;
                // Recurses once for each level of nesting, so the stack depth follows the depth of
                // the value.
                append_json_text(out, item);
            }
            out += ']';
            return;
        }
        case json::Kind::Object: {
            out += '{';
            bool first = true;
            for (const json::Member& member : *value.as_object()) {
                if (!first) out += ", ";
                first = false;
                // Keys are quoted by the same function as string values, so quotes and escapes
                // inside them look alike.
                out += pyfmt::string_repr(member.key);
                out += ": ";
                append_json_text(out, member.value);
            }
            out += '}';
            return;
        }
    }
}

}  // namespace

std::string json_value_text(const json::Value& value) {
    std::string out;
    append_json_text(out, value);
    return out;
}

std::string given_value_repr(const GivenValue& value) {
    switch (value.kind()) {
        case GivenKind::Json:
            return json_value_text(*value.as_json());
        case GivenKind::Text:
            return pyfmt::string_repr(*value.as_text());
        case GivenKind::Int:
            return std::to_string(*value.as_int());
        case GivenKind::Float:
            return pyfmt::float_repr(*value.as_float());
    }
    // Each GivenKind returns above; this line only gives the remaining path a value. A new case
    // needs its own branch, or it would show as empty text.
    return {};
}

std::string given_text(const GivenValue& value) {
    // This test looks at the Text case alone, so a JSON string held whole goes on to the quoted
    // display.
    if (const std::string* text = value.as_text()) return *text;
    return given_value_repr(value);
}

std::string given_list_repr(std::span<const GivenValue> items) {
    std::string out = "[";
    bool first = true;
    for (const GivenValue& item : items) {
        if (!first) out += ", ";
        first = false;
        out += given_value_repr(item);
    }
    // An empty span gives "[]".
    out += ']';
    return out;
}

}  // namespace ko::coerce
