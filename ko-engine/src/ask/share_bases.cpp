/*
 * Links a share written as "25 percent of the unit cost" to the value given elsewhere for what it
 * is a share of, as in "unit cost = $30". One pass over the tokens gathers the names that follow a
 * share word and "of"; a lookup then reads backwards from a value and compares the words before it
 * with those names. The names are views of the tokens' text, so they must not outlive it.
 */
#include "ask/share_bases.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

// Caps both the names gathered and the words read back before a value; a shorter look back could
// never match a three-word base.
constexpr std::size_t MOST_NAME_WORDS = 3;

// Words that open or join a name and are none of its own.
bool outside_name(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 9> WORDS = {"the", "a",     "an",  "and", "with",
                                                              "its", "their", "our", "of"};
    return token.kind != TokenKind::Word || in_table(WORDS, token.lower);
}

// "%", "percent", "share": what a share is written with before its "of".
bool writes_share(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 7> WORDS = {"percent",    "cent",       "pct",     "fraction",
                                                              "percentage", "proportion", "share"};
    return token.text == "%" || (token.kind == TokenKind::Word && in_table(WORDS, token.lower));
}

}  // namespace

std::vector<ShareBase> share_base_names(const QuestionTokens& tokens) {
    std::vector<ShareBase> bases;
    for (std::size_t k = 1; k + 1 < tokens.size(); ++k) {
        if (tokens[k].lower != "of" || !writes_share(tokens[k - 1])) continue;
        std::size_t j = k + 1;
        // The kind test matters because outside_name also holds for numbers and marks, which must
        // end the search and not be skipped.
        while (j < tokens.size() && tokens[j].kind == TokenKind::Word && outside_name(tokens[j]))
            ++j;
        std::vector<std::string_view> name;
        for (; j < tokens.size() && !outside_name(tokens[j]) && name.size() < MOST_NAME_WORDS; ++j)
            name.push_back(tokens[j].lower);
        // "25 percent of cost 30": a base written right there is read there.
        if (name.empty() || (j < tokens.size() && tokens[j].kind == TokenKind::Number)) continue;
        std::optional<std::size_t> share;
        if (k >= 2 && tokens[k - 2].kind == TokenKind::Number) share = k - 2;
        bases.push_back({std::move(name), share});
    }
    return bases;
}

// The result points into `bases`, so it holds only while that vector is unchanged; null means no
// base matches.
const ShareBase* named_as_share_base(const QuestionTokens& tokens, std::size_t first,
                                     const std::vector<ShareBase>& bases) {
    if (bases.empty()) return nullptr;
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k > 0 && (tokens[k - 1].text == "=" || tokens[k - 1].text == ":" || tokens[k - 1].lower == "is")) --k;
    std::vector<std::string_view> name;
    for (; k > 0 && !outside_name(tokens[k - 1]) && name.size() < MOST_NAME_WORDS; --k)
        name.insert(name.begin(), tokens[k - 1].lower);
    // A base must equal the last words before the value: "unit cost = $30" matches "cost" or "unit
    // cost", but not "unit". The earliest match in `bases` wins.
    const auto named = std::ranges::find_if(bases, [&](const ShareBase& base) {
        return base.name.size() <= name.size() &&
               std::ranges::equal(base.name, name | std::views::drop(name.size() - base.name.size()));
    });
    return named == bases.end() ? nullptr : &*named;
}

}  // namespace ko::ask
