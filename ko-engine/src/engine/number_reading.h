// How the compute road reads a number input: a plain number, or a number with
// a unit for an input of a quantity kind.
//
// This plain reading is lenient about blanks ("1 000") and accepts quotients
// ("1/4"), but has no digit grouping: "1,5" is not a number. It is NOT the
// forms' reader (coerce/number_text.h), and the two must stay apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "coerce/given_value.h"

namespace ko::engine {

// The number a plain number input holds, or nothing:
//   an Int or a Float as it is (NaN included); JSON true 1.0, false 0.0;
//   a Text with every white-space character removed, then either "a/b" with
//   both parts read as decimals (inf and nan words allowed) and b not 0, or a
//   decimal without any letter but "e" and "E".
// "1 000" is 1000, "1/4" 0.25, "3/inf" 0; "1/0", "inf", "1,5", "2 m" and ""
// are not numbers; nor is any other JSON value.
[[nodiscard]] std::optional<double> read_plain_number(const coerce::GivenValue& value);

struct NumberWithUnit {
    double number = 0.0;
    std::string unit;
};

// The leading number of a quantity and the unit text after it:
//   an Int or a Float: the number with `default_unit`;
//   a Text: optional sign, digits with an optional point and fraction (or a
//     point and digits), an optional exponent; the rest, trimmed, is the unit
//     text, `default_unit` when empty. "3.5 m/s" is 3.5 "m/s", "-.5e3km" -500
//     "km", "2e" 2 "e";
//   nothing for a Text without a leading number ("abc", ".") and any JSON value.
[[nodiscard]] std::optional<NumberWithUnit> split_number_unit(const coerce::GivenValue& value,
                                                              std::string_view default_unit);

}  // namespace ko::engine
