#include "ask/share_values.h"

#include <array>
#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "ask/beside_number.h"
#include "ask/neighbour_words.h"
#include "ask/number_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

// The most words a base's own name holds ("unit cost", "item cost").
constexpr std::size_t MOST_NAME_WORDS = 3;

bool is_article(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 5> ARTICLES = {"the", "a", "an", "its", "their"};
    return token.kind == TokenKind::Word && in_table(ARTICLES, token.lower);
}

bool is_mark_of(const QuestionToken& token, std::string_view marks) {
    return token.kind == TokenKind::Symbol && token.text.size() == 1 && marks.find(token.text[0]) != std::string_view::npos;
}

bool is_symbol(const QuestionToken& token, std::string_view text) {
    return token.kind == TokenKind::Symbol && token.text == text;
}

// A share of a base as written: "20% of the $30 unit cost", "20% (now 25%)
// of the $30 unit cost + $2", "20% per year of the item cost of $30".
struct ShareOfBase {
    double share = 0.0;  // in percent
    std::string share_text;
    std::size_t base = 0;
    std::size_t base_last = 0;
    double base_value = 0.0;
    std::string base_text;
    // The base's own name, lower-cased ("unit", "cost"): a later sentence
    // naming it ("the unit cost is now $40") gives the base meant.
    std::vector<std::string> base_name;
    double added = 0.0;
    std::string added_text;
    // The time unit the share or its base is counted per ("month" of "per
    // month"), or empty.
    std::string_view period;
    bool two_ways = false;
    bool named_before = false;     // "the item cost of $30"
    bool changed_in_aside = false;  // "20% (now 25%)"
    bool alternative = false;       // "20% (or 25%)": two shares not chosen between
    std::size_t last = 0;
};

// The number at `at` as a value of its own, not read on into the words or a
// taking back after it.
std::optional<WrittenNumber> lone_number(const QuestionTokens& tokens, std::size_t at,
                                         const NeighbourWords& neighbours) {
    if (at >= tokens.size() || tokens[at].kind != TokenKind::Number) return std::nullopt;
    // "1,200": a mark glued between digits goes on with the number.
    std::size_t end = at + 1;
    while (end + 1 < tokens.size() && is_mark_of(tokens[end], ",.") && !tokens[end].spaced &&
           tokens[end + 1].kind == TokenKind::Number && !tokens[end + 1].spaced)
        end += 2;
    WrittenNumber number = written_number(tokens, end, at, neighbours);
    if (reads_as_number(number)) return number;
    if (end != at + 1) return std::nullopt;
    return WrittenNumber{NumberWriting::Plain, at, tokens[at].value, tokens[at].text};
}

// "per month", "a year", "/yr" from `k`: the time unit, and moves `k` past it.
std::string_view period_at(const QuestionTokens& tokens, std::size_t& k) {
    if (k + 1 >= tokens.size()) return {};
    const bool opens = is_symbol(tokens[k], "/") || tokens[k].lower == "per" || tokens[k].lower == "a" ||
                       tokens[k].lower == "an" || tokens[k].lower == "each" || tokens[k].lower == "every";
    if (!opens || tokens[k + 1].kind != TokenKind::Word) return {};
    const std::string_view basis = time_basis(tokens[k + 1].lower);
    if (!basis.empty()) k += 2;
    return basis;
}

bool adds_amount(const QuestionToken& token) {
    return is_mark_of(token, "+-") || token.lower == "plus" || token.lower == "minus";
}

// Name words from `k` on: those that are no stop word, time word nor word
// adding an amount, at most MOST_NAME_WORDS.
std::vector<std::string> name_words_at(const QuestionTokens& tokens, std::size_t& k) {
    std::vector<std::string> words;
    while (k < tokens.size() && words.size() < MOST_NAME_WORDS && tokens[k].kind == TokenKind::Word &&
           !is_stop_word(tokens[k].lower) && time_basis(tokens[k].lower).empty() && !adds_amount(tokens[k]))
        words.push_back(tokens[k++].lower);
    return words;
}

std::optional<ShareOfBase> share_of_base_at(const QuestionTokens& tokens, std::size_t p,
                                            const NeighbourWords& neighbours) {
    if (p + 3 >= tokens.size() || !is_symbol(tokens[p + 1], "%")) return std::nullopt;
    const std::optional<WrittenNumber> share = lone_number(tokens, p, neighbours);
    if (!share || share->last != p) return std::nullopt;
    ShareOfBase read;
    read.share = share->value;
    read.share_text = share->text;
    std::size_t k = p + 2;
    // "20% (now 25%)": an aside that opens by a word of change gives the
    // share meant; one setting another beside it ("(target 25%)") leaves it.
    if (is_symbol(tokens[k], "(")) {
        const bool changed = k + 1 < tokens.size() && says_value_changed(tokens[k + 1]);
        bool beside = false;
        std::optional<WrittenNumber> other;
        std::size_t close = k + 1;
        for (; close < tokens.size() && close < k + 8 && !is_symbol(tokens[close], ")"); ++close) {
            beside = beside || sets_value_beside(tokens[close]);
            if (!other && tokens[close].kind == TokenKind::Number) other = lone_number(tokens, close, neighbours);
        }
        if (close >= tokens.size() || !is_symbol(tokens[close], ")") || (!changed && !beside)) return std::nullopt;
        read.alternative = tokens[k + 1].lower == "or";
        if (changed) {
            if (!other || other->last + 1 >= close || !is_symbol(tokens[other->last + 1], "%")) return std::nullopt;
            read.share = other->value;
            read.share_text = other->text;
            read.changed_in_aside = true;
        }
        k = close + 1;
    }
    read.period = period_at(tokens, k);
    if (k >= tokens.size() || tokens[k].lower != "of") return std::nullopt;
    ++k;
    if (k < tokens.size() && is_article(tokens[k])) ++k;
    // "the item cost of $30": the base's name before it.
    std::size_t named = k;
    std::vector<std::string> before = name_words_at(tokens, named);
    if (!before.empty() && named < tokens.size() && tokens[named].lower == "of") {
        read.base_name = std::move(before);
        read.named_before = true;
        k = named + 1;
    }
    if (k < tokens.size() && is_currency_sign(tokens[k])) ++k;
    const std::optional<WrittenNumber> base = lone_number(tokens, k, neighbours);
    if (!base) return std::nullopt;
    read.base = k;
    read.base_last = base->last;
    read.base_value = base->value;
    read.base_text = base->text;
    k = base->last + 1;
    // "the $30 unit cost": its name after it.
    if (read.base_name.empty()) read.base_name = name_words_at(tokens, k);
    if (read.period.empty()) read.period = period_at(tokens, k);
    read.last = k - 1;
    // "+ $2", "plus $2", "minus $2": an amount added to the share. A dash
    // ("- $2") reads as a minus and as a break before another value: the
    // share is then read two ways.
    if (k < tokens.size() && adds_amount(tokens[k])) {
        const double sign = tokens[k].lower == "minus" ? -1.0 : 1.0;
        read.two_ways = is_mark_of(tokens[k], "-");
        std::size_t a = k + 1;
        if (a < tokens.size() && is_currency_sign(tokens[a])) ++a;
        if (const std::optional<WrittenNumber> added = lone_number(tokens, a, neighbours)) {
            read.added = sign * added->value;
            read.added_text = fmt::format(" {} {}", sign > 0 ? "+" : "-", added->text);
            read.last = added->last;
        } else if (read.two_ways) {
            return std::nullopt;
        }
    }
    return read;
}

// Whether the words of `name` are written from `at`, each as its term.
bool name_written_at(const QuestionTokens& tokens, std::size_t at, const std::vector<std::string>& name) {
    if (at + name.size() > tokens.size()) return false;
    for (std::size_t w = 0; w < name.size(); ++w)
        if (normalize_term(tokens[at + w].lower) != normalize_term(name[w])) return false;
    return true;
}

// Words that may stand between a base's name and its new value in a later
// sentence ("the unit cost is now $40", "unit cost = 40", "unit cost has
// changed to 40", "unit cost revised to $40").
bool restating_word(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 9> WORDS = {"is", "now", "has", "have", "been",
                                                              "to", "changed", "risen", "rose"};
    return is_currency_sign(token) || is_mark_of(token, "=:") ||
           (token.kind == TokenKind::Word && (in_table(WORDS, token.lower) || says_value_changed(token)));
}

// The value a later sentence gives the base by its name ("Update: unit cost
// is now $40.", "Correction: unit cost = 40."): the last such, with the
// first token of its name, or none.
std::optional<std::pair<std::size_t, WrittenNumber>> base_restated(const QuestionTokens& tokens,
                                                                   const ShareOfBase& read,
                                                                   const std::vector<bool>& used,
                                                                   const NeighbourWords& neighbours) {
    if (read.base_name.empty()) return std::nullopt;
    std::optional<std::pair<std::size_t, WrittenNumber>> found;
    const std::size_t words = read.base_name.size();
    for (std::size_t at = read.last + 1; at + words < tokens.size(); ++at) {
        if (!name_written_at(tokens, at, read.base_name)) continue;
        std::size_t k = at + words;
        bool now = false;
        while (k < tokens.size() && k < at + words + 5 && restating_word(tokens[k])) {
            now = now || tokens[k].lower == "now";
            ++k;
        }
        if (k == at + words || k >= tokens.size() || used[k]) continue;
        if (!now && !sentence_takes_back(tokens, k)) continue;
        if (const std::optional<WrittenNumber> value = lone_number(tokens, k, neighbours))
            found = std::pair{at, *value};
    }
    return found;
}

// The input other than `share_input` that the base's own name names, where
// exactly one does.
std::optional<std::size_t> base_input(const QuestionTokens& tokens, const pack::ProcedureSpec& spec,
                                      const InputNames& names, const ShareOfBase& read,
                                      std::size_t share_input) {
    ValueName written = read.named_before ? name_before(tokens, read.base, names.known)
                                          : noun_after(tokens, read.base_last, names.known).name;
    // "the item cost of $30", "the $30 piece price": one of the things a
    // unit is names the worth of a unit.
    for (const std::string& word : read.base_name)
        if (in_table(COUNT_WORDS, word)) {
            written.name.erase(normalize_term(word));
            written.name.insert(normalize_term("unit"));
        }
    if (written.name.empty()) return std::nullopt;
    std::optional<std::size_t> named;
    for (std::size_t i = 0; i < spec.inputs.size(); ++i) {
        if (i == share_input || spec.inputs[i].type != "number" ||
            !name_fits(written, names.inputs[i], names.known))
            continue;
        // "the item cost": a word the share's own input is named by as well
        // tells nothing apart.
        const ValueName& own = names.inputs[i];
        const TermSet& shared = names.inputs[share_input].name;
        if (!writes_whole_name(written.name, own) &&
            std::ranges::none_of(written.name, [&](const std::string& w) {
                return own.name.contains(w) && !shared.contains(w);
            }))
            continue;
        if (named) return std::nullopt;
        named = i;
    }
    return named;
}

// Whether the question states the value of the base by its own name apart
// from the share ("ordering cost 100, ... 25% of the $24 ordering cost"):
// that value is the input's, never the base written with the share.
bool base_written_apart(const QuestionTokens& tokens, const ShareOfBase& read, std::size_t share) {
    const std::size_t words = read.base_name.size();
    if (words == 0) return false;
    for (std::size_t at = 0; at + words < tokens.size(); ++at) {
        if (at >= share && at <= read.last) continue;
        if (!name_written_at(tokens, at, read.base_name)) continue;
        std::size_t k = at + words;
        if (k < tokens.size() && (is_mark_of(tokens[k], "=:") || tokens[k].lower == "is")) ++k;
        if (k < tokens.size() && is_currency_sign(tokens[k])) ++k;
        if (k < tokens.size() && tokens[k].kind == TokenKind::Number) return true;
    }
    return false;
}

// "holding cost 20% of the $30 unit cost": a base named as another of the
// page's inputs is that input's value as well, where nothing else gives it
// one; the input the share is of never takes it.
void place_named_base(ReaderState& state, const pack::ProcedureSpec& spec, const ShareOfBase& read,
                      std::optional<std::size_t> named, std::size_t share) {
    if (!named || state.placed.contains(spec.inputs[*named].symbol) ||
        base_written_apart(state.tokens, read, share))
        return;
    state.placed.insert_or_assign(spec.inputs[*named].symbol, coerce::GivenValue::real(read.base_value));
    state.placed_from.insert_or_assign(spec.inputs[*named].symbol, std::pair{read.base, read.base_last});
}

// Whether a word of a base's name says it is a worth in money ("cost",
// "price", "value").
bool names_worth(const std::string& word) {
    static constexpr std::array<std::string_view, 7> WORTH = {"value", "worth",  "dollar", "euro",
                                                              "pound", "amount", "money"};
    const std::string term = normalize_term(word);
    return is_money_word(term) || in_table(WORTH, term);
}

// Whether a word of a base's name is one of those naming what a thing in
// stock cost to have ("unit cost", "purchase price", "item value").
bool names_what_a_unit_cost(const std::string& word) {
    static constexpr std::array<std::string_view, 20> WORDS = {
        "unit",  "item",     "purchase", "purchasing", "product", "part",    "piece",
        "cost",  "price",    "value",    "worth",      "dollar",  "each",    "inventory",
        "stock", "standard", "material", "buying",     "average", "wholesale"};
    const std::string term = normalize_term(word);
    return std::ranges::any_of(WORDS, [&](std::string_view w) { return normalize_term(std::string(w)) == term; });
}

// Whether a word names what goods sell for, or the money their sale brings.
bool names_selling(std::string_view word) {
    static constexpr std::array<std::string_view, 8> SELLING = {
        "selling", "sale", "sales", "resale", "retail", "sell", "revenue", "revenues"};
    return in_table(SELLING, word);
}

// Whether an input is what keeping one thing in stock costs over a time
// ("holding cost per unit per year"): a share of what that thing cost to
// have, never of what it sells for.
bool costs_keeping(const ValueName& input) {
    return input.name.contains(normalize_term("holding")) ||
           input.name.contains(normalize_term("carrying"));
}

// Why a base named `base_name`, the value of the input at `base` if any,
// is no base of a share of the input named `own`, or empty: a cost of
// keeping stock is no share of a selling price, and a cost of one thing is
// no share of an input that is not counted per thing ("of the $24
// ordering cost").
std::string_view base_of_another_kind(const pack::ProcedureSpec& spec, const InputNames& names,
                                      const ValueName& own, const std::vector<std::string>& base_name,
                                      std::optional<std::size_t> base) {
    if (costs_keeping(own) && std::ranges::any_of(base_name, names_selling))
        return "what the goods sell for, not what they cost";
    if (base && own.per.contains(normalize_term("unit")) &&
        !names.inputs[*base].per.contains(normalize_term("unit")))
        return spec.inputs[*base].symbol;
    return {};
}

// Why the base of a share is no base of the input at `share_input`, or
// empty: a count of things is no money ("20% of the 30 units"), a base of
// another kind is none, and a cost of keeping stock is a share only of what
// a unit cost to have.
std::string_view base_refused(const pack::ProcedureSpec& spec, const InputNames& names,
                              const ShareOfBase& read, std::size_t share_input,
                              std::optional<std::size_t> base, bool money_marked) {
    const ValueName& own = names.inputs[share_input];
    if (!read.named_before && !read.base_name.empty() && is_counted_thing(read.base_name.front()) &&
        !is_money_word(read.base_name.back()) && read.base_name.back() != "value" &&
        names_money(spec.inputs[share_input].meaning))
        return "a count of things, not money";
    // "20% of the 1200 demand", "of the 300 order quantity": a base no
    // currency marks, whose name says no worth, counts things.
    if (!money_marked && !read.base_name.empty() && names_money(spec.inputs[share_input].meaning) &&
        std::ranges::none_of(read.base_name, names_worth))
        return "a count of things, not money";
    if (const std::string_view other = base_of_another_kind(spec, names, own, read.base_name, base);
        !other.empty())
        return other;
    // "25% of the $24 price": a price alone may be what the goods sell for.
    if (costs_keeping(own) && read.base_name.size() == 1 && normalize_term(read.base_name.front()) == "price")
        return "a price, which may be what the goods sell for, not what they cost";
    // "25% of the $24 list price", "of the $24 setup cost": keeping a thing
    // costs a share of what the thing cost to have; a base named by any
    // other word is some other sum.
    if (costs_keeping(own) && !std::ranges::all_of(read.base_name, names_what_a_unit_cost))
        return "another sum, not what a unit costs";
    return {};
}

}  // namespace

void read_shares_of_bases(ReaderState& state, const ReaderIndex& index,
                          const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const InputNames& names = input_names(index, spec);
    for (std::size_t p = 0; p + 3 < tokens.size(); ++p) {
        if (state.used[p] || tokens[p].kind != TokenKind::Number) continue;
        const std::optional<ShareOfBase> read = share_of_base_at(tokens, p, state.neighbours);
        if (!read || state.used[read->base]) continue;
        std::vector<std::size_t> open;
        for (std::size_t i = next_number_input(spec.inputs, state.placed, 0); i < spec.inputs.size();
             i = next_number_input(spec.inputs, state.placed, i + 1))
            if (spec.inputs[i].type == "number") open.push_back(i);
        const std::optional<std::size_t> input = named_input(tokens, p, names, open);
        const bool placeable = input && !holds_a_share(spec.inputs[*input].meaning) &&
                               !takes_percent(spec.inputs[*input]);
        // "20% of the $30 unit cost per month" on a cost per year: the time
        // the share counts per is not the input's.
        const bool in_its_time =
            placeable && (read->period.empty() || counts_per_basis(spec.inputs[*input].meaning, read->period));
        const std::optional<std::size_t> base_named =
            placeable ? base_input(tokens, spec, names, *read, *input) : std::nullopt;
        const std::string_view refused =
            placeable ? base_refused(spec, names, *read, *input, base_named,
                                     read->base > 0 && is_currency_sign(tokens[read->base - 1]))
                      : std::string_view{};
        // A share read whole but placed nowhere, or read two ways ("- $2"), is
        // left unread as a whole: neither its base nor an amount added to it
        // is a value of its own. A plain "p% of b" is left to the readers of
        // stated numbers, which know its base.
        const auto restated = base_restated(tokens, *read, state.used, state.neighbours);
        const bool plain = read->added_text.empty() && read->period.empty() && !read->named_before &&
                           !read->changed_in_aside && !read->alternative && !restated;
        if (!placeable && plain) continue;
        if (!in_its_time || read->two_ways || read->alternative || !refused.empty()) {
            for (std::size_t k = p; k <= read->last; ++k)
                state.used[k] = true;
            if (restated)
                for (std::size_t k = restated->first; k <= restated->second.last; ++k)
                    state.used[k] = true;
            state.reading.doubts.push_back(
                "'" + typed_text(tokens, p, read->last) +
                (read->two_ways      ? "' reads two ways: the dash may subtract or part two values"
                 : read->alternative ? "' gives two shares the question does not choose between"
                 : !refused.empty()  ? fmt::format("' is not read: its base is {}, no base of {}",
                                                   refused, spec.inputs[*input].symbol)
                                     : "' is not read: it is a share of a base no input here takes "
                                      "in its time unit"));
            ++state.reading.unread;
            p = read->last;
            continue;
        }
        double base = read->base_value;
        std::string base_text = read->base_text;
        std::size_t last = read->last;
        if (restated) {
            base = restated->second.value;
            base_text = restated->second.text;
            for (std::size_t k = restated->first; k <= restated->second.last; ++k)
                state.used[k] = true;
            state.context_spans.push_back({restated->first, restated->second.last, {}});
        }
        const double value = read->share * base / 100.0 + read->added;
        const std::string& symbol = spec.inputs[*input].symbol;
        state.placed.insert_or_assign(symbol, coerce::GivenValue::real(value));
        state.placed_from.insert_or_assign(symbol, std::pair{p, last});
        // The words of the share's writing ("of the item cost", "+") and of
        // its base named again say what the value is, not what is asked.
        for (std::size_t k = p; k <= last; ++k)
            state.used[k] = true;
        state.context_spans.push_back({p, last, {}});
        state.reading.derived.push_back(fmt::format("{} = {}% \u00d7 {}{} = {}", symbol, read->share_text,
                                                    base_text, read->added_text, value));
        state.share_products.insert_or_assign(symbol, state.reading.derived.back());
        if (!restated && read->added_text.empty())
            place_named_base(state, spec, *read, base_named, p);
        p = last;
    }
}

}  // namespace ko::ask

namespace ko::ask {

namespace {

// The words that say what one thing is worth: the base a share of a cost
// per thing is taken of.
bool is_worth_word(std::string_view word) {
    return word == "price" || word == "cost" || word == "value";
}

// The name written right before the value at `at` ("unit price = $20",
// "the unit cost is $20"), lower-cased in text order, back to a mark or a
// function word; empty where none.
std::vector<std::string> raw_name_before(const QuestionTokens& tokens, std::size_t at) {
    std::size_t k = at;
    if (k > 0 && is_currency_sign(tokens[k - 1])) --k;
    if (k > 0 && (is_mark_of(tokens[k - 1], "=:") || tokens[k - 1].lower == "is" || tokens[k - 1].lower == "of"))
        --k;
    if (k > 0 && is_currency_sign(tokens[k - 1])) --k;
    std::vector<std::string> words;
    while (k > 0 && words.size() < MOST_NAME_WORDS && tokens[k - 1].kind == TokenKind::Word &&
           !is_stop_word(tokens[k - 1].lower))
        words.insert(words.begin(), tokens[--k].lower);
    return words;
}

// The first token of the name `raw_name_before` reads before `at`.
std::size_t name_start(const QuestionTokens& tokens, std::size_t at, std::size_t words) {
    std::size_t k = at;
    if (k > 0 && is_currency_sign(tokens[k - 1])) --k;
    if (k > 0 && (is_mark_of(tokens[k - 1], "=:") || tokens[k - 1].lower == "is" || tokens[k - 1].lower == "of"))
        --k;
    if (k > 0 && is_currency_sign(tokens[k - 1])) --k;
    return k - words;
}

// "item", "piece", "part": one of the things a count counts, as "unit" is.
bool names_one_counted(std::string_view word) { return is_count_or_currency(word) && !is_currency_word(word); }

// Whether the value at `b` is stated as what one of the things an input
// counts per is worth: money or a worth per one counted thing ("40 per
// unit"), named by a worth word that is a price or is written with one of
// the input's "per" words ("unit cost" of a cost per unit per year) or with
// one of the things a unit is ("item cost", "piece price"), and naming none
// of the capability's inputs.
bool states_worth_of_one(const QuestionTokens& tokens, std::size_t b, const WrittenNumber& number,
                         const ValueName& input, const InputNames& names,
                         std::span<const std::size_t> inputs) {
    const std::vector<std::string> name = raw_name_before(tokens, b);
    if (name.empty() || !is_worth_word(name.back())) return false;
    // What one sells for is no worth a cost of keeping it is a share of.
    if (costs_keeping(input) && std::ranges::any_of(name, names_selling)) return false;
    if (number.last + 1 < tokens.size() && is_symbol(tokens[number.last + 1], "%")) return false;
    const std::size_t after = number.last + 1;
    const bool per_one = std::ranges::any_of(number.per, names_one_counted) ||
                         (after + 1 < tokens.size() && (tokens[after].lower == "per" || is_symbol(tokens[after], "/")) &&
                          tokens[after + 1].kind == TokenKind::Word && names_one_counted(tokens[after + 1].lower));
    if (!written_as_money(tokens, b, number.last) && name.back() != "price" && !per_one) return false;
    const bool per_unit = input.per.contains(normalize_term("unit"));
    // A price is the worth of one unit whatever words it is written with.
    const bool of_one = (name.back() == "price" && per_unit) ||
                        std::ranges::any_of(name, [&](const std::string& w) {
                            return input.per.contains(normalize_term(w)) || (per_unit && names_one_counted(w));
                        });
    return of_one && !named_input(tokens, b, names, inputs);
}

// The last token of the percent mark written right after the number at `p`:
// "%", "percent", "per cent".
std::optional<std::size_t> percent_mark_after(const QuestionTokens& tokens, std::size_t p) {
    if (p + 1 >= tokens.size()) return std::nullopt;
    if (is_symbol(tokens[p + 1], "%") || tokens[p + 1].lower == "percent") return p + 1;
    if (tokens[p + 1].lower == "per" && p + 2 < tokens.size() && tokens[p + 2].lower == "cent") return p + 2;
    return std::nullopt;
}

// The open input a share's name names: "holding cost = 20%" directly, and
// "holding rate = 20%", "carrying percentage = 20%" by the words before the
// rate word, which name the cost the share is of.
std::optional<std::size_t> share_named_input(const QuestionTokens& tokens, std::size_t p,
                                             const InputNames& names, std::span<const std::size_t> open) {
    if (const std::optional<std::size_t> input = named_input(tokens, p, names, open)) return input;
    std::vector<std::string> name = raw_name_before(tokens, p);
    if (name.size() < 2 || !is_rate_word(name.back())) return std::nullopt;
    name.pop_back();
    std::optional<std::size_t> named;
    for (std::size_t i : open) {
        const ValueName& input = names.inputs[i];
        if (!std::ranges::all_of(name, [&](const std::string& w) { return input.name.contains(normalize_term(w)); }))
            continue;
        if (named) return std::nullopt;
        named = i;
    }
    return named;
}

}  // namespace

void read_shares_of_bases_stated_apart(ReaderState& state, const ReaderIndex& index,
                                       const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const InputNames& names = input_names(index, spec);
    std::vector<std::size_t> open;
    for (std::size_t i = next_number_input(spec.inputs, state.placed, 0); i < spec.inputs.size();
         i = next_number_input(spec.inputs, state.placed, i + 1))
        if (spec.inputs[i].type == "number") open.push_back(i);
    std::vector<std::size_t> all(spec.inputs.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    for (std::size_t p = 0; p + 1 < tokens.size(); ++p) {
        const std::optional<std::size_t> mark = percent_mark_after(tokens, p);
        if (state.used[p] || tokens[p].kind != TokenKind::Number || !mark) continue;
        const std::optional<WrittenNumber> share = lone_number(tokens, p, state.neighbours);
        if (!share || share->last != p) continue;
        std::size_t last = *mark;
        std::size_t k = *mark + 1;
        const std::string_view period = period_at(tokens, k);
        if (!period.empty()) last = k - 1;
        // "20% of ...": the base is written with the share.
        if (k < tokens.size() && tokens[k].lower == "of") continue;
        const std::optional<std::size_t> input = share_named_input(tokens, p, names, open);
        if (!input) continue;
        const pack::InputSpec& spec_input = spec.inputs[*input];
        if (holds_a_share(spec_input.meaning) || takes_percent(spec_input) || !names_money(spec_input.meaning) ||
            (!period.empty() && !counts_per_basis(spec_input.meaning, period)))
            continue;
        std::vector<std::pair<std::size_t, WrittenNumber>> worths;
        for (std::size_t b = 0; b < tokens.size(); ++b) {
            if (b == p || state.used[b] || tokens[b].kind != TokenKind::Number) continue;
            const std::optional<WrittenNumber> number = lone_number(tokens, b, state.neighbours);
            if (!number || !states_worth_of_one(tokens, b, *number, names.inputs[*input], names, all)) continue;
            worths.emplace_back(b, *number);
            b = number->last;
        }
        // Two worths of one thing ("unit price = $30, item price = $40"):
        // the question does not say which the share is of, and neither is
        // the input's own value.
        if (worths.size() > 1) {
            for (const auto& [b, number] : worths) {
                for (std::size_t t = b; t <= number.last; ++t)
                    state.used[t] = true;
                ++state.reading.unread;
            }
            for (std::size_t t = p; t <= last; ++t)
                state.used[t] = true;
            ++state.reading.unread;
            state.reading.doubts.push_back("'" + typed_text(tokens, p, last) +
                                           "' is not read: the question states more than one worth it may be a share of");
            continue;
        }
        if (worths.empty()) continue;
        const auto& [b, number] = worths.front();
        const std::size_t first = name_start(tokens, b, raw_name_before(tokens, b).size());
        const double value = share->value * number.value / 100.0;
        state.placed.insert_or_assign(spec_input.symbol, coerce::GivenValue::real(value));
        state.placed_from.insert_or_assign(spec_input.symbol, std::pair{p, last});
        for (std::size_t t = p; t <= last; ++t)
            state.used[t] = true;
        for (std::size_t t = first; t <= number.last; ++t)
            state.used[t] = true;
        state.context_spans.push_back({first, number.last, {}});
        state.reading.derived.push_back(
            fmt::format("{} = {}% \u00d7 {} = {}", spec_input.symbol, share->text, number.text, value));
        state.share_products.insert_or_assign(spec_input.symbol, state.reading.derived.back());
        std::erase(open, *input);
    }
}

}  // namespace ko::ask

namespace ko::ask {

namespace {

// The value stated for the base named `name` by that name ("price 25",
// "unit cost $24", "fixed cost = 10000") outside the share written from
// `share` to `share_last`: its number where the question states exactly
// one, else none.
std::optional<std::pair<std::size_t, WrittenNumber>> stated_by_name(const QuestionTokens& tokens,
                                                                    const std::vector<std::string>& name,
                                                                    std::size_t share, std::size_t share_last,
                                                                    const std::vector<bool>& used,
                                                                    const NeighbourWords& neighbours) {
    std::optional<std::pair<std::size_t, WrittenNumber>> found;
    for (std::size_t at = 0; at + name.size() < tokens.size(); ++at) {
        if (at >= share && at <= share_last) continue;
        if (!name_written_at(tokens, at, name)) continue;
        std::size_t k = at + name.size();
        if (k < tokens.size() && (is_mark_of(tokens[k], "=:") || tokens[k].lower == "is")) ++k;
        if (k < tokens.size() && is_currency_sign(tokens[k])) ++k;
        if (k >= tokens.size() || used[k]) continue;
        const std::optional<WrittenNumber> value = lone_number(tokens, k, neighbours);
        if (!value) continue;
        if (found) return std::nullopt;
        found = std::pair{k, *value};
    }
    return found;
}

}  // namespace

void read_shares_of_named_bases(ReaderState& state, const ReaderIndex& index,
                                const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const InputNames& names = input_names(index, spec);
    std::vector<std::size_t> all(std::min(spec.inputs.size(), names.inputs.size()));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    const auto of_money = [&](std::size_t i) {
        const pack::InputSpec& input = spec.inputs[i];
        return input.type == "number" && names_money(input.meaning) && !holds_a_share(input.meaning) &&
               !takes_percent(input);
    };
    for (std::size_t p = 0; p + 3 < tokens.size(); ++p) {
        const std::optional<std::size_t> mark = percent_mark_after(tokens, p);
        if (state.used[p] || tokens[p].kind != TokenKind::Number || !mark) continue;
        const std::optional<WrittenNumber> share = lone_number(tokens, p, state.neighbours);
        if (!share || share->last != p) continue;
        std::size_t k = *mark + 1;
        if (k >= tokens.size() || tokens[k].lower != "of") continue;
        ++k;
        if (k < tokens.size() && is_article(tokens[k])) ++k;
        std::vector<std::string> base_name = name_words_at(tokens, k);
        // "60% of price 25": a base written right there is read with it.
        if (base_name.empty() || (k < tokens.size() && (tokens[k].kind == TokenKind::Number ||
                                                        is_currency_sign(tokens[k]))))
            continue;
        const std::size_t last = k - 1;
        const auto stated = stated_by_name(tokens, base_name, p, last, state.used, state.neighbours);
        if (!stated) continue;
        const std::optional<std::size_t> owner = named_input(tokens, p, names, all);
        if (!owner || state.placed.contains(spec.inputs[*owner].symbol) || !of_money(*owner)) continue;
        // The base is an input of money, or, where the capability takes none
        // of that name, the worth of one of the things the share's input
        // counts per ("unit cost is $20" beside a holding cost per unit).
        const std::optional<std::size_t> base = named_input(tokens, stated->first, names, all);
        // "unit cost = 30" needs no money sign: the share of it says it is
        // worth.
        const auto worth_of_a_unit = [&] {
            const std::vector<std::string> name = raw_name_before(tokens, stated->first);
            return !name.empty() && is_worth_word(name.back()) &&
                   std::ranges::find(name, "unit") != name.end() &&
                   names.inputs[*owner].per.contains(normalize_term("unit"));
        };
        if (base ? *owner == *base || !of_money(*base)
                 : !states_worth_of_one(tokens, stated->first, stated->second, names.inputs[*owner], names, all) &&
                       !worth_of_a_unit())
            continue;
        // "holding cost 25% of the selling price", "... of the ordering
        // cost": a base the share's input is no share of leaves the share
        // unread.
        if (!base_of_another_kind(spec, names, names.inputs[*owner], base_name, base).empty()) {
            for (std::size_t t = p; t <= last; ++t)
                state.used[t] = true;
            ++state.reading.unread;
            state.reading.doubts.push_back("'" + typed_text(tokens, p, last) +
                                           "' is not read: its base is no base of " +
                                           spec.inputs[*owner].symbol);
            p = last;
            continue;
        }
        const double value = share->value * stated->second.value / 100.0;
        const std::string& symbol = spec.inputs[*owner].symbol;
        state.placed.insert_or_assign(symbol, coerce::GivenValue::real(value));
        state.placed_from.insert_or_assign(symbol, std::pair{p, last});
        for (std::size_t t = p; t <= last; ++t)
            state.used[t] = true;
        state.context_spans.push_back({p, last, {}});
        // A worth no input takes says what the share is of, and nothing else.
        if (!base) {
            const std::size_t b = stated->first;
            const std::size_t first = name_start(tokens, b, raw_name_before(tokens, b).size());
            for (std::size_t t = first; t <= stated->second.last; ++t)
                state.used[t] = true;
            state.context_spans.push_back({first, stated->second.last, {}});
        }
        state.reading.derived.push_back(
            fmt::format("{} = {}% \u00d7 {} = {}", symbol, share->text, stated->second.text, value));
        state.share_products.insert_or_assign(symbol, state.reading.derived.back());
        p = last;
    }
}

}  // namespace ko::ask
