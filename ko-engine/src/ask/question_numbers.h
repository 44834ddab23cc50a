// What a question states as values: the unit written after a number (12 m/s,
// 25 %, 20 °C), read with the engine's unit parser, and the number lists of
// list tokens ([4.2, 4.5, 4], (3, 6, 2), [[80, 70], [60, 90]]), read strictly
// as JSON first and leniently second. Failures are absent results only.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question_tokens.h"
#include "json/value.h"
#include "units/unit.h"

namespace ko::ask {

// The symbols a unit may hold besides words and exponent numbers.
inline constexpr std::string_view UNIT_SYMBOLS = "/^*()°%-";

struct UnitReading {
    std::string unit_text;  // the consumed tokens' texts, joined
    std::size_t used = 0;   // tokens after the value token the unit occupies (1 to 7)
    units::Unit unit;
};

// The longest run of up to seven tokens after the value token at `at`, written
// against each other and below `end`, whose joined text parses as a unit.
[[nodiscard]] std::optional<UnitReading> read_unit_after(std::span<const QuestionToken> tokens,
                                                         std::size_t end, std::size_t at);

// The most elements of any list, and the deepest nesting of arrays accepted.
inline constexpr std::size_t MAX_LIST_ITEMS = 2000;

// A JSON array of numbers, or of arrays of them, three levels at most: the
// strict JSON reading keeps the numbers' texts, the lenient one (which also
// takes +3, .5, 3. and a trailing comma) writes each as its float's repr.
// "(1, 2)" reads as "[1, 2]". A bare number is never a list.
[[nodiscard]] std::optional<json::Value> parse_number_list(std::string_view text);

// The lenient reader from `position` (advanced past what it read) at `depth`.
[[nodiscard]] std::optional<json::Value> parse_loose_list(const std::vector<char32_t>& chars,
                                                          std::size_t& position, int depth);

// A number; or, at depth 0 or 1, an array of at most 2000 items that all pass
// at the next depth.
[[nodiscard]] bool is_number_item(const json::Value& value, int depth);

}  // namespace ko::ask
