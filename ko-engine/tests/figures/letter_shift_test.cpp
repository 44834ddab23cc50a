/*
 * Checks the bar figure that compares a text input with a text output letter by letter and shows
 * how far each letter moved along the alphabet. The tests build a FigureContext by hand from
 * declared inputs, given values and answer rows, so no model runs. letter_shift_figure returns an
 * optional draft, empty when no input and output pair up.
 */
#include "figures/letter_shift.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::row;

FigureInput text_input(std::string name, std::string type = "text") {
    FigureInput input;
    input.name = std::move(name);
    input.type = std::move(type);
    return input;
}

// Declared and given inputs are passed separately, so that a test can give a value for an input
// that was never declared.
FigureContext context_of(std::vector<FigureInput> declared, std::vector<coerce::GivenInput> given,
                         std::vector<AnswerRow> rows) {
    FigureContext context;
    context.declared_inputs = std::move(declared);
    context.given_inputs = std::move(given);
    context.rows = std::move(rows);
    return context;
}

coerce::GivenInput text(std::string name, std::string value) {
    return {std::move(name), coerce::GivenValue::text(std::move(value))};
}

// Row n holds no letters and is passed over in favour of cipher. C to A wraps round: 0 - 2 + 26 =
// 24. The blank in the input and the comma in the output sit at different places, so letters are
// paired by their order among letters.
TEST(LetterShift, CountsPlacesAlongTheAlphabetWrappingRound) {
    const auto draft = letter_shift_figure(context_of({text_input("plain")}, {text("plain", "AC b")},
                                                      {row("n", "3"), row("cipher", "\"CA, d!\"")}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, "How far each letter of plain moves");
    EXPECT_EQ(draft->caption,
              "For each letter of plain and the same position of cipher: how many places along the alphabet"
              " (A to Z, wrapping round) it moved.");
    // A to C is 2, C to A 24, b to d 2: blanks and punctuation are no letters.
    for (const char* bar : {">AC</text>", ">CA</text>", ">bd</text>", ">2</text>", ">24</text>"})
        EXPECT_NE(draft->body.find(bar), std::string::npos) << bar;
    EXPECT_EQ(count_of(draft->body, "class=\"kop-b\""), 3u);
    EXPECT_NE(draft->body.find(">Shift in the alphabet</text>"), std::string::npos);
}

TEST(LetterShift, ShowsTheFirstFortyLetters) {
    const std::string word(45, 'a');
    // The digits after the word do not count, so 45 letters face 45. Lower-case a against capital
    // B pairs as well, as case does not matter for the count.
    const auto draft = letter_shift_figure(
        context_of({text_input("w")}, {text("w", word + " 123")}, {row("out", "\"" + std::string(45, 'B') + "\"")}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(count_of(draft->body, "class=\"kop-b\""), 40u);
    EXPECT_TRUE(draft->caption.ends_with("it moved (first 40 letters).")) << draft->caption;
}

TEST(LetterShift, NeedsATextInputAndAnOutputOfAsManyLetters) {
    // Three letters against four do not pair.
    EXPECT_FALSE(letter_shift_figure(context_of({text_input("w")}, {text("w", "abc")}, {row("o", "\"abcd\"")})));
    // After dropping the digits a single letter is left on each side, which is too few; the two
    // letters of the last case are enough.
    EXPECT_FALSE(letter_shift_figure(context_of({text_input("w")}, {text("w", "a1")}, {row("o", "\"b2\"")})));
    // The letters would pair, but the input is declared as a choice and not as text.
    EXPECT_FALSE(letter_shift_figure(context_of({text_input("w", "choice")}, {text("w", "ab")}, {row("o", "\"cd\"")})));
    // The value is given but no input is declared under its name.
    EXPECT_FALSE(letter_shift_figure(context_of({}, {text("w", "ab")}, {row("o", "\"cd\"")})));
    // The first output that pairs is taken.
    const auto draft = letter_shift_figure(
        context_of({text_input("w")}, {text("w", "ab")}, {row("o", "\"xyz\""), row("p", "\"cd\"")}));
    ASSERT_TRUE(draft);
    EXPECT_NE(draft->caption.find("position of p:"), std::string::npos);
}

}  // namespace
}  // namespace ko::figures
