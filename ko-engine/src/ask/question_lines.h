// A question written in lines, as notes or pasted from a document: a bullet
// or number mark opening a line ("- ", "+ ", "* ", "• ", "1. ") is layout,
// not a sign; a markdown table row "| name | value |" and a row whose cells a
// tab parts ("shape<TAB>2") say "name: value", and a rule row says nothing; a line break ends what the line before it states.
// A line quoted from an earlier message ("> ...") is left out.
// The reader folds such a text into one run of clauses before it tokenizes,
// so every later phase reads "- price: 25" as it reads "price: 25". A text of
// one line is left exactly as it is.
#pragma once

#include <vector>

namespace ko::ask {

// One character of the laid-out text and whether it was typed (a clause mark
// put at a line break or the ":" of a table row was not).
struct LaidOutChar {
    char32_t c;
    bool typed;
};

[[nodiscard]] std::vector<LaidOutChar> lay_out_lines(const std::vector<char32_t>& text);

}  // namespace ko::ask
