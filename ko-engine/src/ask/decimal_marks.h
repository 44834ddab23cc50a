// Which mark a question writes its decimals with. "1.200" is 1.2 where a
// point marks decimals and 1200 where a comma does ("6,50", "1.200,50",
// "1.200.000"); a question keeps one convention for all its numbers, so one
// number written with a decimal comma tells how the others are written. A
// number the question's own writing does not settle is named with both of
// its readings and never read one way.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "ask/question_tokens.h"

namespace ko::ask {

// "1.200", "10.000", "-1.500": one to three digits, not led by a zero, a
// point and exactly three digits; a decimal where points mark decimals, a
// whole number where they group thousands.
[[nodiscard]] bool point_before_three_digits(std::string_view text);

// Whether the question writes a number with a decimal comma: "6,50",
// "0,125", "1.200,50", "1.200.000", or a list item such as "[6,50, 7,25]".
[[nodiscard]] bool writes_decimal_comma(std::span<const QuestionToken> tokens);

// Whether the question writes a currency word or sign anywhere ("EUR", "$"):
// an amount of money, which is where thousands are grouped with points by
// those who write decimals with commas.
[[nodiscard]] bool writes_currency(std::span<const QuestionToken> tokens);

// The commas of a bracketed list as typed. Where its items are parted by
// ", ", a comma glued between digits and followed by exactly three of them
// groups thousands ("[1,200, 1,500]"), and any other glued comma between
// digits is a decimal comma ("[1,5, 2,5]"); where no comma is followed by a
// space, every comma parts items ("[120,150,200]").
struct ListCommas {
    std::string text;      // the list with its grouping commas taken out
    bool grouped = false;  // a comma grouped thousands
    bool decimal = false;  // a comma marked decimals
    std::string first_grouped = {};  // the first item written with a grouping comma
};
[[nodiscard]] ListCommas list_commas(std::string_view written);

// The text of the list token at `at` as the question writes its numbers:
// grouping commas and points taken out; or, where an item reads two ways
// ("6,000" beside a decimal comma, "1.200" beside an amount of money) or a
// comma both parts items and marks decimals, the doubt that names it.
struct ListWriting {
    std::string text;
    std::string doubt = {};
};
[[nodiscard]] ListWriting list_writing(std::span<const QuestionToken> tokens, std::size_t at);

// Whether every comma of the list token reads alike in any question: none
// glued between digits inside items parted by ", ". A reader that does not
// see the whole question takes only such a list.
[[nodiscard]] bool list_marks_settled(const QuestionToken& list);

// The doubt of a number that reads two ways, naming both readings.
[[nodiscard]] std::string two_way_doubt(std::string_view written, std::string_view decimal,
                                        std::string_view whole);

// The two readings of a number written with one mark before three digits
// ("1.200", "1,200"): as a decimal ("1.2") and as a whole number ("1200").
[[nodiscard]] std::string decimal_reading(std::string_view written);
[[nodiscard]] std::string whole_reading(std::string_view written);

}  // namespace ko::ask
