#include "ask/other_quantity_words.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ask/beside_number.h"
#include "ask/neighbour_words.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

// A part of a quantity, or a change to it: what is lost, owed, left or
// added is not the whole the input is.
constexpr std::array<std::string_view, 16> PARTS_AND_CHANGES = {
    "lost",     "backlogged", "backordered", "unmet",    "unfilled", "unserved",  "additional", "extra",
    "excess",   "surplus",    "remaining",   "leftover", "incremental", "added",  "missed",     "defective"};

// A bound on a quantity, or the most it could be: not what it is.
constexpr std::array<std::string_view, 10> BOUNDS = {"maximum", "minimum", "max",     "min",     "peak",
                                                     "highest", "lowest",  "potential", "maximal", "minimal"};

// The words of one bound, the most or the least: an input whose own name
// writes one of them ("max_servers", "largest number of servers") is named
// by any other ("maximum servers 10").
constexpr std::array<std::string_view, 5> MOST = {"maximum", "max", "largest", "highest", "maximal"};
constexpr std::array<std::string_view, 5> LEAST = {"minimum", "min", "smallest", "lowest", "minimal"};

// A state some of the things are in, which counts only those.
constexpr std::array<std::string_view, 5> STATES = {"busy", "idle", "occupied", "unused", "inactive"};

// What is aimed at or foreseen, told apart from what actually was.
constexpr std::array<std::string_view, 8> AIMS = {"planned", "target", "targeted", "expected",
                                                  "budgeted", "desired", "intended", "forecast"};

// Another kind of the thing the head noun names: what a cost is paid for
// ("shortage cost", "rush order cost", "holding cost" beside a purchase
// cost), which time it is ("repair time", "lead time" beside a mission
// time), what a price is paid by ("purchase price" beside a selling price).
// A word the model's names use for the input itself ("carrying cost" of a
// holding cost) is none of them.
constexpr std::array<std::string_view, 24> KINDS = {
    "shortage", "stockout",  "overage",   "underage", "disposal",   "backorder", "backordering", "back",
    "rush",     "special",   "expedited", "expediting", "emergency", "repair",   "lead",         "down",
    "downtime", "holding",   "ordering",  "purchase", "purchasing", "travel",    "setup",        "changeover"};

// Words of buying, and the nouns of what is bought by them: a kind that
// only says what the noun after it already is.
constexpr std::array<std::string_view, 2> BUYING = {"purchase", "purchasing"};
constexpr std::array<std::string_view, 2> ORDERS = {"order", "orders"};

// The whole of what an input counts of one ("total variable cost" beside a
// variable cost per unit, "system failure rate" beside each component's).
constexpr std::array<std::string_view, 5> WHOLES = {"total", "system", "overall", "combined", "aggregate"};

// What stands for a time unit a name counts per ("yearly", "annual"), which
// makes a name of what is counted per occasion ("cost per order") its total
// over that time.
constexpr std::string_view PERIOD = "per a time";

// Words that end a name going back from its value.
constexpr std::array<std::string_view, 13> BREAKS = {"with", "and", "or", "but", "while", "when", "if",
                                                     "then", "we", "it", "they", "that", "which"};

// Function words inside a name ("time in system", "salvage value", "cost
// of goods sold", "on hand", "target answer time"), which do not end it.
constexpr std::array<std::string_view, 9> INSIDE = {"of",     "in",    "on",     "at",    "per",
                                                    "during", "value", "answer", "result"};

// Words between a name and its value ("demand = 20", "demand is 20").
constexpr std::array<std::string_view, 5> STATING = {"=", ":", "is", "was", "of"};

// Whether the value at `at` is written counted per a thing, no time ("$60
// per order", "60 each order").
bool counted_per_thing(std::span<const QuestionToken> tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 4> PER = {"per", "each", "a", "an"};
    const std::size_t per = at + 1;
    return per + 1 < tokens.size() && tokens[per].kind == TokenKind::Word && in_table(PER, tokens[per].lower) &&
           tokens[per + 1].kind == TokenKind::Word && time_basis(tokens[per + 1].lower).empty() &&
           !is_stop_word(tokens[per + 1].lower);
}

// Whether a meaning counts per a time shorter than the year ("demand per
// day", "arrivals per hour", "demand per period").
bool per_short_time(std::string_view meaning) {
    for (std::size_t at = meaning.find("per "); at != std::string_view::npos; at = meaning.find("per ", at + 4)) {
        std::string_view rest = meaning.substr(at + 4);
        rest = rest.substr(0, rest.find_first_of(" ,;()"));
        const std::string_view basis = time_basis(rest);
        if ((!basis.empty() && basis != "year") || rest.starts_with("period")) return true;
    }
    return false;
}

}  // namespace

bool is_whole_word(std::string_view word) { return in_table(WHOLES, word); }

std::vector<std::string> another_quantity_words(std::span<const QuestionToken> tokens, std::size_t at,
                                                const InputNames& names) {
    constexpr std::size_t MOST_WORDS = 6;
    std::vector<std::string> found;
    if (at > tokens.size()) return found;
    const auto actual = [&](const std::string& word) {
        return std::ranges::any_of(names.inputs, [&](const ValueName& input) {
            return input.name.contains("actual") && input.name.contains(word);
        });
    };
    std::size_t k = at;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k > 0 && in_table(STATING, tokens[k - 1].lower)) --k;
    for (std::size_t words = 0; k > 0 && words < MOST_WORDS; --k, ++words) {
        const QuestionToken& token = tokens[k - 1];
        // "down time": a kind before the head is the name's, whatever else
        // the word may be.
        if (token.kind == TokenKind::Word && in_table(KINDS, token.lower) && words > 0) {
            // "purchase order cost": every order is a purchase, so the kind
            // says what the order is and makes the cost of one no other.
            if (words > 1 && in_table(BUYING, token.lower) && in_table(ORDERS, tokens[k].lower)) continue;
            found.push_back(normalize_term(token.lower));
            continue;
        }
        if (token.kind != TokenKind::Word || in_table(BREAKS, token.lower) ||
            (is_stop_word(token.lower) && !in_table(INSIDE, token.lower)) || is_value_stating_verb(token.lower))
            break;
        const std::string_view word = token.lower;
        // "yearly ordering cost", "ordering cost per year": what a cost per
        // order comes to in a year, unless the value says it is counted per
        // another thing ("annual ordering cost is $60 per order").
        if (!in_table(BOUNDS, word) && !time_basis(word).empty() && !counted_per_thing(tokens, at) &&
            (words > 0 || (k >= 2 && tokens[k - 2].lower == "per"))) {
            found.push_back(std::string(PERIOD));
            if (words == 0) --k;
            continue;
        }
        if (in_table(PARTS_AND_CHANGES, word) || in_table(BOUNDS, word) || in_table(STATES, word) ||
            in_table(WHOLES, word) ||
            (in_table(AIMS, word) && k < at && tokens[k].kind == TokenKind::Word &&
             actual(normalize_term(tokens[k].lower))))
            found.push_back(normalize_term(word));
    }
    return found;
}

bool names_another_quantity(const std::vector<std::string>& words, const TermSet& own, std::string_view meaning,
                            bool written_per_time) {
    static constexpr std::array<std::string_view, 4> OF_ONE = {"per unit", "of one ", "of each ", "each component"};
    static constexpr std::array<std::string_view, 3> PER_OCCASION = {"per order", "per setup", "per run"};
    const auto writes = [&](std::string_view of) { return meaning.find(of) != std::string_view::npos; };
    return std::ranges::any_of(words, [&](const std::string& word) {
        if (word == PERIOD) return std::ranges::any_of(PER_OCCASION, writes);
        if (in_table(WHOLES, word))
            return !own.contains(word) &&
                   (std::ranges::any_of(OF_ONE, writes) || (per_short_time(meaning) && !written_per_time));
        const auto own_bound = [&](const auto& bound) {
            return std::ranges::any_of(bound, [&](std::string_view w) { return own.contains(std::string(w)); });
        };
        if (in_table(MOST, word)) return !own_bound(MOST);
        if (in_table(LEAST, word)) return !own_bound(LEAST);
        return !own.contains(word);
    });
}

}  // namespace ko::ask
