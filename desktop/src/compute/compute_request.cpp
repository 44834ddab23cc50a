/*
 * Filters a form's rows down to the inputs worth sending and writes them in two ways. sent_inputs
 * runs first; its list feeds compute_request_text, which joins value and unit into one string, and
 * typed_value, which looks at the value alone and picks a JSON type for it.
 */
#include "compute/compute_request.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "json/writer.h"

namespace korvel::desktop {
namespace {

using ko::json::Object;
using ko::json::Value;

// Returns a view into the caller's text, which must outlive it. For "  12 " the first kept index
// is 2 and the last 3, so the length is 2.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Folds only A to Z, independent of the locale; texts of different length are never equal.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

std::vector<SentInput> sent_inputs(const ComputeForm& form) {
    std::vector<SentInput> sent;
    for (const FormInput& input : form.inputs) {
        if (form.target && input.name == *form.target) continue;
        const std::string_view value = trimmed(input.value);
        if (value.empty()) continue;
        std::string unit;
        if (!input.default_unit.empty() && input.default_unit != "1")
            unit = std::string(trimmed(input.unit));
        // The entry points at the form's own row, so the form must outlive the list and its inputs
        // must not be moved meanwhile.
        sent.push_back({&input, std::string(value), std::move(unit)});
    }
    return sent;
}

std::string compute_request_text(const ComputeForm& form, const std::vector<SentInput>& sent) {
    Object inputs;
    for (const SentInput& input : sent)
        inputs.insert(
            input.input->name,
            Value::string(input.unit.empty() ? input.value : input.value + " " + input.unit));
    Object request;
    request.insert("key", Value::string(form.key));
    request.insert("inputs", Value::object(std::move(inputs)));
    request.insert("target", form.target ? Value::string(*form.target) : Value());
    return ko::json::write_compact(Value::object(std::move(request)));
}

// The value must not be empty, because its first character is read unchecked; sent_inputs ensures
// this by skipping blanks. A boolean input with other text falls through to the number rules, so
// "1" becomes an integer.
Value typed_value(const SentInput& sent) {
    const std::string_view text = sent.value;
    if (sent.input->input_type == "boolean") {
        if (equals_ignoring_case(text, "true")) return Value::boolean(true);
        if (equals_ignoring_case(text, "false")) return Value::boolean(false);
    }
    const bool signed_text = text.front() == '-' || text.front() == '+';
    const std::string_view unsigned_text = signed_text ? text.substr(1) : text;
    // Integers stay digit text and are never converted, so their length is not bound by a machine
    // type.
    if (!unsigned_text.empty() && std::ranges::all_of(unsigned_text, is_digit)) {
        // "+007" is 7 and "-000" minus zero: the sign is kept only when it is a minus.
        std::string_view digits = unsigned_text.substr(
            std::min(unsigned_text.find_first_not_of('0'), unsigned_text.size()));
        // For "000" no other digit is found, the start is clamped to 3 and nothing is left, so one
        // zero is put back.
        if (digits.empty()) digits = "0";
        return Value::own_number((text.front() == '-' ? "-" : "") + std::string(digits));
    }
    // This keeps out "inf" and "nan", which from_chars would accept; the first-character test
    // below also turns away "+-5".
    const bool decimal_characters = std::ranges::all_of(unsigned_text, [](char c) {
        return is_digit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    });
    if (!unsigned_text.empty() && decimal_characters &&
        (is_digit(unsigned_text.front()) || unsigned_text.front() == '.')) {
        // from_chars reads no leading plus sign.
        const std::string_view readable = text.front() == '+' ? unsigned_text : text;
        double number = 0.0;
        const auto [end, error] =
            std::from_chars(readable.data(), readable.data() + readable.size(), number);
        // The whole text must be used: "1-2" stops after the 1 and "1e999" is out of range, so
        // both stay strings.
        if (error == std::errc() && end == readable.data() + readable.size() &&
            std::isfinite(number))
            return Value::from_double(number);
    }
    return Value::string(std::string(text));
}

}  // namespace korvel::desktop
