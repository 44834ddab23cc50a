// Reading exact rational texts: the exponents written in unit texts ('m^(1/2)',
// 'm^0.5') and the "dim" exponents of quantity kinds in the model data.
#pragma once

#include <optional>
#include <string_view>

#include "units/ratio.h"

namespace ko::units {

// The canonical Ratio a text denotes, or nothing. The text is first trimmed of
// white space; then one of three forms:
//   - "p/q", split at the first "/": each side (trimmed) an integer with an
//     optional sign and ASCII digits only, within 64 bits; q not 0.
//     ' 4/ 6 ' is 2/3, '1/-2' is -1/2; '1/0' and '1/2/3' give nothing.
//   - a decimal, split at the first ".": leading signs of the whole part are
//     skipped, the value is negative when the text begins with "-", and the
//     digits on both sides read together as one 64-bit N over 10^k, k (at most
//     18) being the number of characters after the point.
//     "2.5" is 5/2, "-0.5" is -1/2, ".5" is 1/2, "1." is 1; "." gives nothing.
//   - an integer with an optional sign, within 64 bits ("3", "+2").
// Anything else ("", "+", "1e3", "1.5.2") gives nothing.
[[nodiscard]] std::optional<Ratio> parse_rational(std::string_view text);

}  // namespace ko::units
