// An aside in brackets right after a value ("12500 (revised to 10000)",
// "1200 (was 1000)", "15 (or 30)") says something of that value, and its own
// number is read by what its words say: it takes the value's place, stands
// beside it as another of the same quantity, or is an alternative to it.
#pragma once

#include <cstddef>
#include <span>

#include "ask/question_tokens.h"

namespace ko::ask {

enum class AsideSays {
    Nothing,      // no aside, or one these words do not tell of
    Replaces,     // "(now 10000)", "(revised to 10000)", "(I mean 7)": the value is changed
    SetsBeside,   // "(was 1000)", "(target 20000)", "(est. 18)": another value of the same quantity
    Alternative,  // "(or 30)": a second value the writer has not chosen between
};

struct ValueAside {
    AsideSays says = AsideSays::Nothing;
    std::size_t number = 0;  // the aside's own number
    std::size_t close = 0;   // its closing bracket
};

// What the bracket at `at`, looking no further than `end`, says of the value
// written before it.
[[nodiscard]] ValueAside value_aside(std::span<const QuestionToken> tokens, std::size_t end,
                                     std::size_t at);

// "daily demand 40 (sd 8)", "(σ = 8)", "(std dev 8)", "(standard
// deviation 8)": the number of an aside at `open` whose words name a spread
// and nothing else, which is the spread of the quantity the value before it
// is the mean of; `end` where the aside says no such thing.
[[nodiscard]] std::size_t spread_in_aside(std::span<const QuestionToken> tokens, std::size_t end,
                                          std::size_t open);

// The number token whose writing the aside at `open` follows: the number
// right before it or before its unit words ("1200 units per year (I mean
// 1500)"); `open` where no single number stands there.
[[nodiscard]] std::size_t value_before_aside(std::span<const QuestionToken> tokens, std::size_t open);

}  // namespace ko::ask
