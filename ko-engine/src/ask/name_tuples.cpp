#include "ask/name_tuples.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "unicode/utf8.h"

namespace ko::ask {

namespace {

bool is_mark(const QuestionToken& token, std::string_view mark) {
    return token.kind == TokenKind::Symbol && token.text == mark;
}

// "p̄": a mark written over the letter before it (a combining diacritic,
// U+0300 to U+036F), glued to it, is part of that letter's name.
bool over_letter(std::span<const QuestionToken> tokens, std::size_t k) {
    if (k == 0 || tokens[k].kind != TokenKind::Symbol || tokens[k].spaced ||
        tokens[k - 1].kind != TokenKind::Word)
        return false;
    for (char32_t c : unicode::code_points(tokens[k].text))
        if (c < 0x0300 || c > 0x036F) return false;
    return !tokens[k].text.empty();
}

// The names of "(D, S, H)" or "(demand, order cost, holding cost)" closing
// at `close`, each its run of words, with the index of its "(", or none.
std::optional<std::pair<std::size_t, std::vector<QuestionTokens>>> names_before(
    std::span<const QuestionToken> tokens, std::size_t close) {
    std::vector<QuestionTokens> names;
    std::size_t k = close;
    while (k >= 2) {
        QuestionTokens name;
        while (k >= 1 && (tokens[k - 1].kind == TokenKind::Word || over_letter(tokens, k - 1))) {
            name.insert(name.begin(), tokens[k - 1]);
            --k;
        }
        if (name.empty() || k == 0) return std::nullopt;
        names.insert(names.begin(), std::move(name));
        if (is_mark(tokens[k - 1], "(")) {
            if (names.size() < 2) return std::nullopt;
            return std::pair{k - 1, names};
        }
        if (!is_mark(tokens[k - 1], ",")) return std::nullopt;
        --k;
    }
    return std::nullopt;
}

// The numbers of a bracketed list token "(1200, 100, 6)", each as one
// number token, or none when an item is anything else.
std::optional<std::vector<QuestionToken>> numbers_of(const QuestionToken& list) {
    std::string_view text = list.text;
    if (list.kind != TokenKind::List || text.size() < 2 || text.front() != '(' || text.back() != ')')
        return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::vector<QuestionToken> numbers;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const QuestionTokens item = tokenize_question(text.substr(at, comma - at));
        if (item.size() != 1 || item.front().kind != TokenKind::Number) return std::nullopt;
        numbers.push_back(item.front());
        at = comma + 1;
    }
    return numbers;
}

QuestionToken mark_token(std::string_view mark, bool spaced) {
    QuestionToken token = tokenize_question(mark).front();
    token.spaced = spaced;
    return token;
}

}  // namespace

QuestionTokens spread_name_tuples(QuestionTokens tokens) {
    for (std::size_t t = 2; t + 1 < tokens.size(); ++t) {
        if (!is_mark(tokens[t - 1], ")") || !(is_mark(tokens[t], "=") || is_mark(tokens[t], ":")))
            continue;
        const auto names = names_before(tokens, t - 1);
        const auto numbers = numbers_of(tokens[t + 1]);
        if (!names || !numbers || names->second.size() != numbers->size()) continue;
        // "(x, y) = (2, 3), (5, 8)": a run of tuples is a list of points,
        // not one value for each name.
        if (t + 3 < tokens.size() && (is_mark(tokens[t + 2], ",") || is_mark(tokens[t + 2], ";")) &&
            numbers_of(tokens[t + 3]))
            continue;
        QuestionTokens spread;
        for (std::size_t k = 0; k < numbers->size(); ++k) {
            QuestionTokens name = names->second[k];
            name.front().spaced = true;
            QuestionToken number = (*numbers)[k];
            number.spaced = true;
            if (k > 0) spread.push_back(mark_token(",", false));
            spread.insert(spread.end(), name.begin(), name.end());
            spread.push_back(mark_token("=", true));
            spread.push_back(std::move(number));
        }
        const std::size_t open = names->first;
        const auto first = tokens.begin() + static_cast<std::ptrdiff_t>(open);
        tokens.erase(first, tokens.begin() + static_cast<std::ptrdiff_t>(t + 2));
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(open), spread.begin(),
                      spread.end());
        t = open + spread.size();
    }
    return tokens;
}

bool given_to_other_names(std::span<const QuestionToken> tokens, std::size_t at) {
    if (at < 3 || tokens[at].kind != TokenKind::List || !tokens[at].text.starts_with('(') ||
        !is_mark(tokens[at - 2], ")") || !(is_mark(tokens[at - 1], "=") || is_mark(tokens[at - 1], ":")))
        return false;
    const auto names = names_before(tokens, at - 2);
    if (!names) return false;
    const std::size_t items = static_cast<std::size_t>(std::ranges::count(tokens[at].text, ',')) + 1;
    return items != names->second.size();
}

}  // namespace ko::ask
