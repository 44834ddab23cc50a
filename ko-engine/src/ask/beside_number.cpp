#include "ask/beside_number.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ask/terms.h"
#include "ask/word_classes.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

// Whether an input of this meaning counts the things that `one` names one of
// ("periods beyond the last observation" for "period"): "period 8" says which
// period, not how many.
bool counts_what_names_one(std::string_view meaning, const std::string& one) {
    if (one.empty()) return false;
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    const auto has = [&](const std::string& w) { return std::ranges::find(words, w) != words.end(); };
    return !has(one) && (has(one + "s") || has(one + "es"));
}

// Whether an input of this meaning holds a share of something ("fraction
// defective", "value share"), which "25% of the unit cost" may state; a
// decimal alone ("service level (decimal)") is no share of another quantity.
bool holds_a_share(std::string_view meaning) {
    static constexpr std::array<std::string_view, 4> WORDS = {"fraction", "share", "percent",
                                                              "proportion"};
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    return std::ranges::any_of(words, [](const std::string& w) {
        return std::ranges::find(WORDS, w) != WORDS.end();
    });
}

// "3-sigma", "2,500-hour": the word glued by a hyphen to the number that ends
// at `last`, which says what the number counts; empty when none is.
std::string glued_word(const QuestionTokens& tokens, std::size_t last) {
    if (last + 2 < tokens.size() && tokens[last + 1].text == "-" && !tokens[last + 1].spaced &&
        !tokens[last + 2].spaced && tokens[last + 2].kind == TokenKind::Word)
        return normalize_term(tokens[last + 2].lower);
    return {};
}

// "25% of the unit cost": a share of another quantity, not a value of its own.
bool share_of_another(const QuestionTokens& tokens, std::size_t last) {
    return last + 3 < tokens.size() && tokens[last + 1].text == "%" &&
           tokens[last + 2].lower == "of" && tokens[last + 3].kind == TokenKind::Word;
}

// Whether what is written right beside a number lets it go on this input: a
// glued word must name the input, and a share of another quantity goes only
// on a share.
bool writing_fits(const std::string& glued, bool share_of, const pack::InputSpec& input,
                  const TermSet& words) {
    return (glued.empty() || words.contains(glued)) && (!share_of || holds_a_share(input.meaning));
}

}  // namespace ko::ask
