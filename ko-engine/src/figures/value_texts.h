// Texts of values the figures show: a given input as typed, complex numbers
// read from an answer, and names listed in captions.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coerce/given_value.h"
#include "json/value.h"

namespace ko::figures {

// The text of a given input as the figures quote it: a text as it stands, an
// integer's digits, a float's repr ("2.0"), a JSON boolean "true"/"false", a JSON
// string itself. Nothing for JSON null, numbers, arrays and objects: a value a
// user could not have typed into one box.
[[nodiscard]] std::optional<std::string> given_value_text(const coerce::GivenValue& value);

// (re, im) of {"re": x, "im": y} with both finite numbers, or (x, 0) of a finite
// number; nothing otherwise.
[[nodiscard]] std::optional<std::pair<double, double>> read_complex(const json::Value& value);

// "1.5 - 2i" with 4 significant digits each; just the real part when im is 0.
[[nodiscard]] std::string complex_text(double re, double im);

// The texts that key values to a reader (a legend entry, a point's label):
// every value written with the same significant digits, at least 4 and as
// few as write two different values differently and read back as the value
// the answer prints (12 digits), "2000.0002" and "3000", never "2000" for
// 2000.0002. Where more than 10 digits would be needed for that and fewer
// already tell the values apart, the texts show 10 digits, marked rounded
// where they are not the value: "≈0.3333333333". Never e-notation where a
// plain number is no wider.
[[nodiscard]] std::vector<std::string> key_texts(std::span<const double> values);

// The values at `digits` significant digits, each that reads as another
// value than the answer prints marked rounded ("≈2.85e+11", "≈0.00070" with
// its last zero); nothing where two different values would read alike or a
// rounded text would cover another value.
[[nodiscard]] std::optional<std::vector<std::string>> rounded_key_texts(std::span<const double> values,
                                                                        unsigned digits);

// No text marked rounded holds another of the values within half a unit of
// its last digit: a reader takes "≈0.0007" for anything from 0.00065 to
// 0.00075, so it may not stand for 0.0006996 beside 0.0007349.
[[nodiscard]] bool rounded_texts_clear(std::span<const double> values,
                                       const std::vector<std::string>& texts);

// A number text in e-notation written plainly where that is no wider, with
// the same significant digits: "1e+04" as "10000", "2.5e-05" kept.
[[nodiscard]] std::string plain_where_no_wider(const std::string& text);

// The texts a figure writes a series' values with beside their marks and in
// its caption: `label_number`'s, with more digits where two different values
// would read alike ("1.000000009", "1.000000012", not "1" twice).
[[nodiscard]] std::vector<std::string> apart_texts(std::span<const double> values);

// The text reads back as the value the answer prints (12 significant digits).
[[nodiscard]] bool reads_as_answer(double value, const std::string& text);

// The number of a JSON number when its text reads as a finite double.
[[nodiscard]] std::optional<double> finite_number(const json::Value& value);

// The texts with `separator` between each two: "a, b, c".
[[nodiscard]] std::string joined(std::span<const std::string> texts, std::string_view separator);

}  // namespace ko::figures
