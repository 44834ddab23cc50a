// Reading a unit text ('m/s²', 'kWh', '°C', '1/min') into a Unit.
//
// Grammar over the tokens of units/unit_text.h:
//   product  ::= factor (("*" | "/") factor)*        left to right: 'kg/m/s' is kg/(m·s)
//   factor   ::= ("1" | "(" product ")" | symbol) exponent?
// Juxtaposition is not multiplication ('N m' is refused), and an exponent binds
// to its factor only ('m/s^2' is m/s², '(m/s)^2' is m²/s²). A unit with an
// offset (the Celsius forms) may stand alone or in parentheses, but can be
// neither combined nor raised to a power.
//
// Every failure is a message for the user; nothing is thrown. Pure functions:
// no state, no caching.
#pragma once

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "units/unit.h"
#include "units/unit_text.h"

namespace ko::units {

// A Unit, or the message saying why the text is not one.
using UnitResult = std::expected<Unit, std::string>;

// The whole reader. Messages:
//   "empty or oversized unit"  nothing left after normalising and trimming, or more
//                              than 60 characters (code points, counted after
//                              normalising: 'm²' counts 3)
//   "not a unit: {}"           a character or exponent no token allows, a missing
//                              factor, a factor starting with ")", "*", "/" or "^",
//                              an unreadable exponent, tokens left over, exponent
//                              arithmetic beyond 64 bits, or a scale beyond the double
//                              range ('km^400'); {} is `text` exactly as given
//   "unbalanced parenthesis"   a "(" group not closed by ")"
//   "unknown unit: {}"         a symbol no rule resolves; {} is the symbol
//   "an offset unit cannot be combined with another unit"
//   "an offset unit cannot be raised to a power"
[[nodiscard]] UnitResult parse_unit(std::string_view text);

// A cursor over the tokens of one unit text.
struct UnitTokenStream {
    std::span<const UnitToken> tokens;
    std::size_t next = 0;  // index of the next unread token

    // The next unread token, or nullptr at the end.
    [[nodiscard]] const UnitToken* peek() const {
        return next < tokens.size() ? &tokens[next] : nullptr;
    }
};

// One product (factors joined by "*" and "/"), read from `in`; stops at the
// first token that is neither. `caller_text` is the text given to parse_unit,
// for the "not a unit: {}" message.
[[nodiscard]] UnitResult parse_unit_product(UnitTokenStream& in, std::string_view caller_text);

// One factor ("1", a parenthesised product or a symbol) with its optional
// exponent, read from `in`.
[[nodiscard]] UnitResult unit_factor(UnitTokenStream& in, std::string_view caller_text);

}  // namespace ko::units
