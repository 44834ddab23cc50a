#include "ask/set_aside_values.h"

#include <cstddef>
#include <string_view>

#include "ask/neighbour_words.h"
#include "ask/value_asides.h"

namespace ko::ask {

namespace {

bool word_at(const QuestionTokens& tokens, std::size_t at, std::string_view word) {
    return at < tokens.size() && tokens[at].kind == TokenKind::Word && tokens[at].lower == word;
}

bool number_at(const QuestionTokens& tokens, std::size_t at) {
    return at < tokens.size() && tokens[at].kind == TokenKind::Number;
}

void erase(QuestionTokens& tokens, std::size_t first, std::size_t count) {
    const auto from = tokens.begin() + static_cast<std::ptrdiff_t>(first);
    tokens.erase(from, from + static_cast<std::ptrdiff_t>(count));
}

// "12500 (revised to 10000)", "6 (I mean 7)": the aside's number takes the
// place of the value before it, as a later "Correction:" does; "1200 (was
// 1000)", "1200 (target 1500)", "9 (est. 18)": the aside only dates the value
// or sets an aim or estimate beside it, and the value before it stays. Either
// way one value is kept and the aside goes. An aside whose number is written
// with more than its unit ("(now 10,000)") or that follows no single number
// is left as it stands, to be doubted where it is read.
bool keep_one_beside_aside(QuestionTokens& tokens, std::size_t open) {
    const ValueAside aside = value_aside(tokens, tokens.size(), open);
    if (aside.says != AsideSays::Replaces && aside.says != AsideSays::SetsBeside) return false;
    const std::size_t value = value_before_aside(tokens, open);
    if (value == open || !tokens[open].spaced) return false;
    for (std::size_t k = aside.number + 1; k < aside.close; ++k) {
        const QuestionToken& token = tokens[k];
        const bool unit = token.kind == TokenKind::Word || token.text == "%";
        if (!unit) return false;
    }
    // "20 hours (now 2 days)", "lead time in days = 5 (now 2 weeks)", "40
    // (now 300 per week)": a new number in a time unit the value does not
    // carry right after it is in another unit, and takes no place
    // unconverted. Words that only date the change ("(raised to 30 last
    // week)") are no unit.
    const auto unit_after = [&](std::size_t k) -> std::string_view {
        if (k < tokens.size() && (tokens[k].lower == "per" || tokens[k].lower == "a" || tokens[k].lower == "an"))
            ++k;
        return k < tokens.size() && tokens[k].kind == TokenKind::Word ? time_basis(tokens[k].lower)
                                                                       : std::string_view{};
    };
    const std::string_view new_unit = unit_after(aside.number + 1);
    if (aside.says == AsideSays::Replaces && !new_unit.empty() && new_unit != unit_after(value + 1))
        return false;
    if (aside.says == AsideSays::Replaces) {
        QuestionToken kept = tokens[aside.number];
        kept.spaced = tokens[value].spaced;
        tokens[value] = std::move(kept);
    }
    erase(tokens, open, aside.close - open + 1);
    return true;
}

}  // namespace

QuestionTokens without_set_aside_values(QuestionTokens tokens) {
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        // "not 1500 but 1200": the value after "but" is kept.
        if (word_at(tokens, t, "not") && number_at(tokens, t + 1) && word_at(tokens, t + 2, "but") &&
            number_at(tokens, t + 3)) {
            tokens[t + 3].spaced = tokens[t].spaced;
            erase(tokens, t, 3);
            continue;
        }
        // "1200 (I mean it)": the aside holds to the value and says nothing
        // else of it.
        if (t > 0 && number_at(tokens, t - 1) && tokens[t].text == "(" && word_at(tokens, t + 1, "i") &&
            (word_at(tokens, t + 2, "mean") || word_at(tokens, t + 2, "meant")) && word_at(tokens, t + 3, "it") &&
            t + 4 < tokens.size() && tokens[t + 4].text == ")") {
            erase(tokens, t, 5);
            --t;
            continue;
        }
        if (keep_one_beside_aside(tokens, t)) {
            --t;
            continue;
        }
        if (!number_at(tokens, t)) continue;
        // "1200 rather than 1500", "1200 instead of 1500": the first is kept.
        const bool rather = word_at(tokens, t + 1, "rather") && word_at(tokens, t + 2, "than");
        const bool instead = word_at(tokens, t + 1, "instead") && word_at(tokens, t + 2, "of");
        if ((rather || instead) && number_at(tokens, t + 3)) erase(tokens, t + 1, 3);
    }
    return tokens;
}

}  // namespace ko::ask
