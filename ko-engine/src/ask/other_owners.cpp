#include "ask/other_owners.h"

#include <array>
#include <string_view>

#include "ask/word_classes.h"

namespace ko::ask {

namespace {

// Owners that are never the question's own.
constexpr std::array<std::string_view, 12> FOREIGN = {
    "competitor", "competitor's", "competitors", "competing",   "competition", "competition's",
    "rival",      "rival's",      "rivals",      "industry's", "neighbour's", "neighbor's"};

// What the industry as a whole has ("industry average", "the industry"),
// which "the food industry" or "our industry" is not.
constexpr std::array<std::string_view, 12> INDUSTRY_WIDE = {
    "average", "averages", "standard", "standards", "benchmark", "benchmarks",
    "norm",    "norms",    "typical",  "median",    "mean",      "wide"};

// Words making the thing after them another one of its kind.
constexpr std::array<std::string_view, 7> ANOTHER = {"other", "another",     "sister",   "neighbouring",
                                                     "neighboring", "different", "nearby"};

// The things a question is asked about, whose other one is someone else's
// or somewhere else.
constexpr std::array<std::string_view, 34> THINGS = {
    "product", "products", "store",    "stores",  "shop",      "shops",      "plant",   "plants",   "factory",
    "site",    "sites",    "warehouse", "branch", "branches",  "depot",      "facility", "company", "companies",
    "firm",    "firms",    "business", "bank",    "banks",     "office",     "division", "location", "outlet",
    "mill",    "hospital", "clinic",   "restaurant", "line",   "machine",    "machines"};

// Of them, those a question may itself hold two of: "the other machine" of
// a two-machine shop and "another line" being planned are the question's
// own; only "our other machine" is one it does not ask about.
constexpr std::array<std::string_view, 3> PAIRED = {"machine", "machines", "line"};

// Words opening a clause or joining two, which a value's owner is not
// written across.
constexpr std::array<std::string_view, 6> BREAKS = {"and", "with", "but", "while", "whereas", "or"};

// Prepositions opening a sentence with the thing all its values are of
// ("For our other product, ...", "At the bank next door, ...").
constexpr std::array<std::string_view, 5> OPENING = {"for", "at", "in", "across", "among"};

bool ends_clause(const QuestionToken& token) {
    if (token.kind == TokenKind::Number || token.kind == TokenKind::List) return true;
    if (token.kind == TokenKind::Symbol) return is_context_break(token);
    return in_table(BREAKS, token.lower);
}

// The first word in [from, to) giving what follows to another owner.
std::optional<std::size_t> owner_between(std::span<const QuestionToken> tokens, std::size_t from, std::size_t to) {
    constexpr std::size_t MOST_BETWEEN = 3;  // "our other retail store"
    for (std::size_t k = from; k < to; ++k) {
        const QuestionToken& token = tokens[k];
        if (token.kind != TokenKind::Word) continue;
        if (in_table(FOREIGN, token.lower)) return k;
        if (token.lower.starts_with("industry")) {
            const std::string_view rest = std::string_view(token.lower).substr(8);
            const bool wide = (rest.starts_with("-") && in_table(INDUSTRY_WIDE, rest.substr(1))) ||
                              (rest.empty() && ((k + 1 < to && in_table(INDUSTRY_WIDE, tokens[k + 1].lower)) ||
                                                (k > 0 && tokens[k - 1].lower == "the")));
            if (wide) return k;
        }
        if (token.lower == "next" && k + 1 < to && tokens[k + 1].lower == "door") return k;
        if (!in_table(ANOTHER, token.lower)) continue;
        for (std::size_t j = k + 1; j < to && j <= k + MOST_BETWEEN && tokens[j].kind == TokenKind::Word; ++j) {
            // "another product's carrying cost" is that product's as well.
            std::string_view thing = tokens[j].lower;
            if (thing.ends_with("'s")) thing.remove_suffix(2);
            if (!in_table(THINGS, thing)) continue;
            const bool one_of_two = in_table(PAIRED, thing) &&
                                    (token.lower == "another" ||
                                     (token.lower == "other" && (k == 0 || tokens[k - 1].lower != "our")));
            if (!one_of_two) return k;
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> other_owner_word(std::span<const QuestionToken> tokens, std::size_t at) {
    constexpr std::size_t MOST_WORDS = 12;
    if (at > tokens.size()) return std::nullopt;
    std::size_t from = at;
    while (from > 0 && at - from < MOST_WORDS && !ends_clause(tokens[from - 1]))
        --from;
    if (const std::optional<std::size_t> owner = owner_between(tokens, from, at)) return owner;
    // "For our other product, the carrying cost is 7.5 and demand is 1500.":
    // a phrase opening the sentence up to its first comma says whose all its
    // values are.
    std::size_t opens = from;
    while (opens > 0 && !is_sentence_end(tokens[opens - 1]))
        --opens;
    if (opens >= at || tokens[opens].kind != TokenKind::Word || !in_table(OPENING, tokens[opens].lower))
        return std::nullopt;
    std::size_t comma = opens;
    while (comma < at && tokens[comma].kind == TokenKind::Word)
        ++comma;
    if (comma >= at || tokens[comma].text != ",") return std::nullopt;
    return owner_between(tokens, opens, comma);
}

}  // namespace ko::ask
