#include "ask/writer_counts.h"

#include <algorithm>
#include <string_view>

#include "ask/done_quantities.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

// The words a count is counted per a time by ("a day", "per hour").
bool is_per_word(std::string_view word) {
    return word == "a" || word == "an" || word == "per" || word == "each" || word == "every";
}

bool ends_sentence(const QuestionToken& token) {
    return token.kind == TokenKind::Symbol && std::string_view(".;?!").contains(token.text);
}

// The time unit the number at `at` is counted per, its things between
// ("50 customers a day", "2 a minute", "8 per hour"), or empty.
std::string_view counted_per(std::span<const QuestionToken> tokens, std::size_t last) {
    std::size_t k = last + 1;
    if (k < tokens.size() && tokens[k].kind == TokenKind::Word && time_basis(tokens[k].lower).empty() &&
        !is_per_word(tokens[k].lower))
        ++k;
    if (k + 1 >= tokens.size() || tokens[k].kind != TokenKind::Word || !is_per_word(tokens[k].lower) ||
        tokens[k + 1].kind != TokenKind::Word)
        return {};
    return time_basis(tokens[k + 1].lower);
}

}  // namespace

bool writer_counts_in_unwritten_unit(std::span<const QuestionToken> tokens, std::size_t at,
                                     const NeighbourWords& known, std::string_view meaning) {
    if (!own_time_unit(meaning).empty()) return false;
    const WrittenNumber number = written_number(tokens, tokens.size(), at, known);
    if (counted_per(tokens, number.last).empty() || !done_by_verb(tokens, at, number.last)) return false;
    std::size_t first = at, stop = at;
    while (first > 0 && !ends_sentence(tokens[first - 1]))
        --first;
    while (stop < tokens.size() && !ends_sentence(tokens[stop]))
        ++stop;
    // "daily demand = 40", "4 per hour": a unit written beside a value or
    // in its name.
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (t == first) t = stop;
        if (t >= tokens.size() || tokens[t].kind != TokenKind::Number) continue;
        const WrittenNumber other = written_number(tokens, tokens.size(), t, known);
        if (!other.bases.empty() || !name_time_basis(tokens, t, true).basis.empty()) return false;
        t = std::max(t, other.last);
    }
    return true;
}

}  // namespace ko::ask
