#include "ask/other_owners.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

// Owners that are never the question's own.
constexpr std::array<std::string_view, 14> FOREIGN = {
    "competitor", "competitor's", "competitors", "competing",   "competition", "competition's", "rival",
    "rival's",    "rivals",       "industry's",  "neighbour's", "neighbor's",  "benchmark",     "benchmarks"};

// The other party to a trade, and what passes from it to the question's
// own business: "the supplier's holding cost" or "the supplier's annual
// demand" is the supplier's, but "the supplier's lead time" or price is what
// we wait and pay, and "the customer's demand" or order is ours to meet.
struct TradeParty {
    std::string_view owner;
    std::array<std::string_view, 4> passes;
};
constexpr std::array<TradeParty, 8> TRADE_PARTIES = {{
    {"supplier's", {"lead", "delivery", "price", "shipment"}},
    {"suppliers'", {"lead", "delivery", "price", "shipment"}},
    {"vendor's", {"lead", "delivery", "price", "shipment"}},
    {"seller's", {"lead", "delivery", "price", "shipment"}},
    {"customer's", {"demand", "order", "orders", "arrival"}},
    {"customers'", {"demand", "order", "orders", "arrival"}},
    {"client's", {"demand", "order", "orders", "arrival"}},
    {"buyer's", {"demand", "order", "orders", "arrival"}},
}};

bool trade_partys_own(std::span<const QuestionToken> tokens, std::size_t k, std::size_t to) {
    const auto party = std::ranges::find(TRADE_PARTIES, tokens[k].lower, &TradeParty::owner);
    if (party == TRADE_PARTIES.end()) return false;
    for (std::size_t j = k + 1; j < to && tokens[j].kind == TokenKind::Word; ++j)
        if (in_table(party->passes, tokens[j].lower)) return false;
    return true;
}

// What many others share ("the industry average", "the market norm",
// "sector-wide"), which "the food industry" or "our market" is not.
constexpr std::array<std::string_view, 3> MANY_OWNERS = {"industry", "market", "sector"};

// What the industry as a whole has ("industry average", "the industry"),
// which "the food industry" or "our industry" is not.
constexpr std::array<std::string_view, 12> INDUSTRY_WIDE = {
    "average", "averages", "standard", "standards", "benchmark", "benchmarks",
    "norm",    "norms",    "typical",  "median",    "mean",      "wide"};

// Words making the thing after them another one of its kind.
constexpr std::array<std::string_view, 10> ANOTHER = {"other",     "another", "sister",     "neighbouring",
                                                      "neighboring", "different", "nearby", "similar",
                                                      "comparable", "parent"};

// The things a question is asked about, whose other one is someone else's
// or somewhere else.
constexpr std::array<std::string_view, 36> THINGS = {
    "product", "products", "store",    "stores",  "shop",      "shops",      "plant",   "plants",   "factory",
    "site",    "sites",    "warehouse", "branch", "branches",  "depot",      "facility", "company", "companies",
    "firm",    "firms",    "business", "bank",    "banks",     "office",     "division", "location", "outlet",
    "mill",    "hospital", "clinic",   "restaurant", "line",   "machine",    "machines", "consultant",
    "consultants"};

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

// Words counting the things the question itself holds more than one of
// ("One site has ..., the other site has ...", "both machines").
constexpr std::array<std::string_view, 6> COUNTING = {"one", "two", "both", "each", "either", "first"};

bool ends_clause(const QuestionToken& token) {
    if (token.kind == TokenKind::Number || token.kind == TokenKind::List) return true;
    if (token.kind == TokenKind::Symbol) return is_context_break(token);
    return in_table(BREAKS, token.lower);
}

// Whether the question counts the things `thing` names as its own several
// ("one site", "two sites", "both plants"): "the other site" is then one of
// them.
bool counted_as_own(std::span<const QuestionToken> tokens, std::string_view thing) {
    const auto stem = [](std::string_view word) {
        if (word.ends_with("'s")) word.remove_suffix(2);
        if (word.ends_with("s")) word.remove_suffix(1);
        return word;
    };
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k)
        if (tokens[k].kind == TokenKind::Word && in_table(COUNTING, tokens[k].lower) &&
            stem(tokens[k + 1].lower) == stem(thing))
            return true;
    return false;
}

// The first word in [from, to) giving what follows to another owner.
std::optional<std::size_t> owner_between(std::span<const QuestionToken> tokens, std::size_t from, std::size_t to) {
    constexpr std::size_t MOST_BETWEEN = 3;  // "our other retail store"
    for (std::size_t k = from; k < to; ++k) {
        const QuestionToken& token = tokens[k];
        if (token.kind != TokenKind::Word) continue;
        if (in_table(FOREIGN, token.lower) || trade_partys_own(tokens, k, to)) return k;
        const std::string_view word = token.lower;
        const std::size_t dash = word.find('-');
        if (in_table(MANY_OWNERS, word.substr(0, dash))) {
            // "the industry" is everyone's; "the market" may be the
            // question's own, and is another's only as an average of many.
            const std::string_view rest = dash == std::string_view::npos ? std::string_view{} : word.substr(dash + 1);
            const bool wide = (!rest.empty() && in_table(INDUSTRY_WIDE, rest)) ||
                              (dash == std::string_view::npos &&
                               ((k + 1 < to && in_table(INDUSTRY_WIDE, tokens[k + 1].lower)) ||
                                (word == "industry" && k > 0 && tokens[k - 1].lower == "the")));
            if (wide) return k;
        }
        if (token.lower == "next" && k + 1 < to && tokens[k + 1].lower == "door") return k;
        if (!in_table(ANOTHER, token.lower)) continue;
        for (std::size_t j = k + 1; j < to && j <= k + MOST_BETWEEN && tokens[j].kind == TokenKind::Word; ++j) {
            // "another product's carrying cost" is that product's as well.
            std::string_view thing = tokens[j].lower;
            if (thing.ends_with("'s")) thing.remove_suffix(2);
            if (!in_table(THINGS, thing)) continue;
            const bool ours_other = token.lower == "other" && k > 0 && tokens[k - 1].lower == "our";
            const bool one_of_two =
                (in_table(PAIRED, thing) && (token.lower == "another" || (token.lower == "other" && !ours_other))) ||
                (token.lower == "other" && !ours_other && counted_as_own(tokens, thing));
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
    // "Another shop's machine 2 times are ...": the number of a name's
    // thing is of the name, no value closing a clause.
    while (from > 0 && at - from < MOST_WORDS &&
           (!ends_clause(tokens[from - 1]) || name_index_at(tokens, tokens.size(), from - 1)))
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

std::string other_owner_doubt(std::string_view writing) {
    return "'" + std::string(writing) + "' is a value of another than the one the question asks about, which is not read";
}

}  // namespace ko::ask
