/*
 * Writes numbers as short text that stays honest: two different values should not look alike, and
 * a text that is not the value the answer prints carries a "≈". The work is trial and check. A
 * helper renders all the values at one digit count, further helpers test whether the texts differ
 * and whether each reads back as the answer, and the callers raise the count until the tests pass.
 * Texts and values are paired by index throughout, so their order must not change between steps.
 * The remaining functions read inputs and complex answers, where an empty optional means the value
 * has no such reading.
 */
#include "figures/value_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "figures/answer_readers.h"
#include "pyfmt/float_repr.h"
#include "pyfmt/format_sig.h"

namespace ko::figures {

std::optional<std::string> given_value_text(const coerce::GivenValue& value) {
    if (const std::string* text = value.as_text()) return *text;
    if (const std::int64_t* integer = value.as_int()) return std::to_string(*integer);
    if (const double* real = value.as_float()) return pyfmt::float_repr(*real);
    const json::Value* json_value = value.as_json();
    if (!json_value) return std::nullopt;
    if (auto flag = json_value->as_bool()) return *flag ? "true" : "false";
    if (const std::string* text = json_value->as_string()) return *text;
    return std::nullopt;
}

std::optional<double> finite_number(const json::Value& value) {
    const json::Number* number = value.as_number();
    if (!number) return std::nullopt;
    double x = number->to_double();
    // A valid JSON number such as "1e400" reads as infinity, so being a number is not enough.
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<std::pair<double, double>> read_complex(const json::Value& value) {
    if (auto x = finite_number(value)) return std::pair{*x, 0.0};
    const json::Object* object = value.as_object();
    if (!object) return std::nullopt;
    const json::Value* re = object->find("re");
    const json::Value* im = object->find("im");
    // Both parts are required, while other members of the object are ignored.
    if (!re || !im) return std::nullopt;
    auto re_value = finite_number(*re);
    auto im_value = finite_number(*im);
    if (!re_value || !im_value) return std::nullopt;
    return std::pair{*re_value, *im_value};
}

std::string complex_text(double re, double im) {
    // Negative zero compares equal to 0.0 too, so it never yields a " - 0i" tail.
    if (im == 0.0) return pyfmt::format_sig(re, 4);
    // The separator already carries the sign, so the imaginary part is written by magnitude: -2
    // gives " - 2i", not " - -2i".
    return pyfmt::format_sig(re, 4) + (im < 0.0 ? " - " : " + ") +
           pyfmt::format_sig(std::fabs(im), 4) + "i";
}

namespace {

// Beyond this many digits a key is more digits than a reader takes in: a
// value that needs more to read exactly is shown rounded and says so.
constexpr unsigned MAX_EXACT_DIGITS = 10;
// The digits the answer prints a value with.
constexpr unsigned ANSWER_DIGITS = 12;
// 17 significant digits are enough to tell any two different doubles apart, which is why the
// searches below can stop here.
constexpr unsigned MAX_DIGITS = 17;

std::vector<std::string> texts_at(std::span<const double> values, unsigned digits) {
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(plain_where_no_wider(pyfmt::format_sig(v, digits)));
    return texts;
}

// Both sides go through text, so the comparison is with the value rounded to 12 digits, not the
// double itself: "0.3" passes for 0.30000000000000004, but "0.3333" fails for 1/3.
bool reads_as_answer(const std::string& text, double value) {
    return std::strtod(text.c_str(), nullptr) ==
           std::strtod(pyfmt::format_sig(value, ANSWER_DIGITS).c_str(), nullptr);
}

// A rounded text shows all its digits, zeros at its end too: "0.00070", not
// "0.0007", which reads as a coarser value. A whole number's zeros already
// hold their places; e-notation is written plainly where that is no wider.
std::string padded(const std::string& text, unsigned digits) {
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const std::string tail = e == std::string::npos ? "" : text.substr(e);
    const std::size_t first = mantissa.find_first_of("123456789");
    // Zero has no leading digit to count from, so it is left unpadded.
    if (first == std::string::npos) return text;
    std::size_t shown = 0;
    // Leading zeros only place the point and are not counted: "0.0007" shows 1 digit, so a request
    // for 2 appends one zero.
    for (std::size_t i = first; i < mantissa.size(); ++i)
        shown += mantissa[i] >= '0' && mantissa[i] <= '9';
    if (shown >= digits) return text;
    // Without a point the added zeros would multiply the value: "3e-05" must become "3.0e-05", not
    // "30e-05".
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    return plain_where_no_wider(mantissa + std::string(digits - shown, '0') + tail);
}

// The unit of a number text's last digit as a reader takes it: its last
// decimal, or in a whole number its last digit that is not 0.
double last_digit_unit(const std::string& text) {
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    const std::size_t point = mantissa.find('.');
    int position = 0;
    if (point != std::string::npos) {
        position = -static_cast<int>(mantissa.size() - point - 1);
    } else {
        const std::size_t last = mantissa.find_last_of("123456789");
        if (last != std::string::npos) position = static_cast<int>(mantissa.size() - last - 1);
    }
    // For "2.85e+11" the position is -2 and the exponent 11, giving 1e9; for "1200" the position
    // is 2, giving 100.
    return std::pow(10.0, position + exponent);
}

// Different values written differently.
bool apart(std::span<const double> values, const std::vector<std::string>& texts) {
    for (std::size_t a = 0; a < values.size(); ++a)
        for (std::size_t b = a + 1; b < values.size(); ++b)
            if (texts[a] == texts[b] && values[a] != values[b]) return false;
    return true;
}

}  // namespace

std::vector<std::string> key_texts(std::span<const double> values) {
    unsigned digits = 4;
    while (digits < MAX_DIGITS && !apart(values, texts_at(values, digits))) ++digits;
    // The upper bound is at least `digits`, so one pass runs even when telling the values apart
    // already took more than 10.
    for (unsigned exact = digits; exact <= std::max(digits, MAX_EXACT_DIGITS); ++exact) {
        std::vector<std::string> texts = texts_at(values, exact);
        bool all_read = true;
        for (std::size_t k = 0; k < values.size(); ++k)
            all_read = all_read && reads_as_answer(texts[k], values[k]);
        if (all_read) return texts;
    }
    // Rounded, a key still shows every digit a key may: "≈50000.00001", not
    // "≈5e+04"; more where a rounded key would cover another value.
    for (unsigned rounded = std::max(digits, MAX_EXACT_DIGITS); rounded < MAX_DIGITS; ++rounded)
        if (auto texts = rounded_key_texts(values, rounded)) return *texts;
    return texts_at(values, MAX_DIGITS);
}

std::optional<std::vector<std::string>> rounded_key_texts(std::span<const double> values,
                                                          unsigned digits) {
    std::vector<std::string> texts = texts_at(values, digits);
    if (!apart(values, texts)) return std::nullopt;
    // The loop below puts marks into `texts`; the padding step needs the bare texts again.
    std::vector<std::string> shown = texts;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!reads_as_answer(texts[k], values[k])) texts[k] = "\u2248" + texts[k];
    // Take 0.0006996 and 0.0007349 at 2 digits: "≈0.0007" reaches 0.00005 either way and covers
    // the second value, so this fails. Padded to "≈0.00070" it reaches only 0.000005 and passes
    // below.
    if (rounded_texts_clear(values, texts)) return texts;
    // A rounded key that would cover another value shows its last zeros.
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!reads_as_answer(shown[k], values[k])) texts[k] = "\u2248" + padded(shown[k], digits);
    if (!rounded_texts_clear(values, texts)) return std::nullopt;
    return texts;
}

bool rounded_texts_clear(std::span<const double> values, const std::vector<std::string>& texts) {
    constexpr std::string_view ROUNDED = "\u2248";
    for (std::size_t k = 0; k < texts.size() && k < values.size(); ++k) {
        if (!texts[k].starts_with(ROUNDED)) continue;
        // The mark must be cut off first, since strtod would read 0 from a text that starts with
        // it.
        const std::string number = texts[k].substr(ROUNDED.size());
        const double read = std::strtod(number.c_str(), nullptr);
        const double half = last_digit_unit(number) / 2.0;
        // A value exactly half a unit away counts as covered. Duplicates of the text's own value
        // are skipped, as they share its text rightly.
        for (std::size_t j = 0; j < values.size(); ++j)
            if (values[j] != values[k] && std::fabs(values[j] - read) <= half) return false;
    }
    return true;
}

std::string plain_where_no_wider(const std::string& text) {
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    const int exponent = std::atoi(text.c_str() + e + 1);
    // Zeros ending a mantissa's decimals are digits it shows ("1.50e-05").
    const std::string mantissa = text.substr(0, e);
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::size_t digits =
        mantissa.find('.') == std::string::npos || first == std::string::npos
            ? significant_digits(text)
            : static_cast<std::size_t>(std::count_if(mantissa.begin() + static_cast<std::ptrdiff_t>(first),
                                                     mantissa.end(), [](char c) { return c >= '0' && c <= '9'; }));
    // Keeps the digit count the same: "2.5e-05" has 2 digits and needs 2 - 1 + 5 = 6 decimals,
    // giving "0.000025", which is wider and so rejected below. For large exponents the result
    // would be negative and is held at 0.
    const int decimals = std::max(0, static_cast<int>(digits) - 1 - exponent);
    std::string plain = fmt::format("{:.{}f}", std::strtod(text.c_str(), nullptr), decimals);
    return plain.size() <= text.size() ? plain : text;
}

std::vector<std::string> apart_texts(std::span<const double> values) {
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(label_number(v));
    // Each round rewrites every text with fewer digits than the current count, not just the
    // clashing ones, and leaves longer labels alone. 1.000000009 and 1.000000012 both read
    // "1.00000001" at 9 digits and separate at 10.
    for (unsigned digits = 5; digits <= MAX_DIGITS && !apart(values, texts); ++digits)
        for (std::size_t k = 0; k < values.size(); ++k)
            if (significant_digits(texts[k]) < digits) texts[k] = pyfmt::format_sig(values[k], digits);
    return texts;
}

// The swapped parameter order selects the file-local overload, so this call does not recurse.
bool reads_as_answer(double value, const std::string& text) {
    return reads_as_answer(text, value);
}

std::string joined(std::span<const std::string> texts, std::string_view separator) {
    return fmt::format("{}", fmt::join(texts, separator));
}

}  // namespace ko::figures
