/*
 * Compares the letters of a text input with those of a text output, position by position, and
 * draws each distance along the alphabet as a bar. Inputs are tried in order, each against the
 * answer rows in order, and the first pair with equal letter counts within the limits ends the
 * search. Only the given answer is read.
 */
#include "figures/letter_shift.h"

#include <algorithm>
#include <string>
#include <vector>

#include "figures/bar_chart.h"
#include "figures/value_texts.h"

namespace ko::figures {

namespace {

constexpr std::size_t MIN_LETTERS = 2;
constexpr std::size_t MAX_LETTERS = 400;
constexpr std::size_t MAX_BARS = 40;

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Drops blanks, digits and punctuation but keeps case, so "Hi, Bob" and "KL ERE" both count five
// letters.
std::string letters_of(const std::string& text) {
    std::string letters;
    for (char c : text)
        if (is_ascii_letter(c)) letters += c;
    return letters;
}

// Steps along the alphabet from a to b, wrapping round: A to C is 2, C to A 24.
int shift(char a, char b) {
    // The remainder of a negative difference is negative in C++, hence the added 26: C to A is -2,
    // then 24. Case is ignored.
    return ((ascii_upper(b) - ascii_upper(a)) % 26 + 26) % 26;
}

}  // namespace

std::optional<FigureDraft> letter_shift_figure(const FigureContext& context) {
    for (const coerce::GivenInput& given : context.given_inputs) {
        const FigureInput* declared = declared_input(context, given.name);
        if (!declared || declared->type != "text") continue;
        auto text = given_value_text(given.value);
        if (!text) continue;
        const std::string a = letters_of(*text);
        for (const AnswerRow& row : context.rows) {
            const std::string* output = row.value.as_string();
            if (!output) continue;
            const std::string b = letters_of(*output);
            // A mismatch only moves on to the next row; the same input may still pair with a later
            // output.
            if (a.size() != b.size() || a.size() < MIN_LETTERS || a.size() > MAX_LETTERS) continue;

            std::vector<std::string> categories;
            BarSeries series;
            for (std::size_t i = 0; i < std::min(a.size(), MAX_BARS); ++i) {
                // The label is the input's letter followed by the output's, in their own case: "A"
                // moved to "D" reads "AD" and has a bar of 3.
                categories.push_back(std::string{a[i], b[i]});
                series.values.emplace_back(static_cast<double>(shift(a[i], b[i])));
            }
            return FigureDraft{
                "How far each letter of " + given.name + " moves",
                bar_chart(categories, {series}, {}, "Letter (in, out)", "Shift in the alphabet",
                          context.answer_label),
                "For each letter of " + given.name + " and the same position of " + row.name +
                    ": how many places along the alphabet (A to Z, wrapping round) it moved" +
                    (a.size() > MAX_BARS ? " (first 40 letters)" : "") + "."};
        }
    }
    return std::nullopt;
}

}  // namespace ko::figures
