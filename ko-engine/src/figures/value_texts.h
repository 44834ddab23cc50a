// Texts of values the figures show: a given input as typed, complex numbers
// read from an answer, and names listed in captions.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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

// The number of a JSON number when its text reads as a finite double.
[[nodiscard]] std::optional<double> finite_number(const json::Value& value);

// The texts with `separator` between each two: "a, b, c".
[[nodiscard]] std::string joined(std::span<const std::string> texts, std::string_view separator);

}  // namespace ko::figures
