/*
 * Sorts the words and tokens around a number in a question into classes, and reads from a
 * capability's specification and documented forms which time unit, share or name its inputs take.
 * The word tests expect lower-case text and compare whole words with tables. Time questions rest
 * on time_basis, which folds a time word to one unit name; what it finds in an input's meaning is
 * kept in a per-thread memo that the basis functions share. The notation functions depend on
 * order: add_name_notations has to fill the set before name_notation_at or written_name_notations
 * can find anything in it.
 */
#include "ask/neighbour_words.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>
#include <utility>

#include "ask/terms.h"
#include "ask/word_classes.h"
#include "ask/text_memo.h"
#include "pack/text_map.h"
#include "units/unit_reader.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

// The size in the type must equal the number of entries: more will not compile, and fewer leave
// empty views at the end, which an empty word would match. The entries may stand in any order,
// because is_value_neutral searches a sorted copy. A word can belong to two classes: "take" is
// here and among the verbs below.
const std::array<std::string_view, 63> VALUE_NEUTRAL_WORDS = {
    "a",       "an",        "the",       "of",       "is",     "are",   "was",    "were",
    "be",      "been",      "being",     "with",     "for",    "in",    "on",     "each",
    "and",     "its",       "it",        "this",     "that",   "these", "those",  "if",
    "when",    "where",     "given",     "what",     "whats",  "which", "how",    "find",
    "compute", "calculate", "determine", "evaluate", "obtain", "get",   "please", "we",
    "i",       "our",       "my",        "you",      "your",   "has",   "have",   "there",
    "equals",  "equal",     "at",        "then",     "here",   "take",  "use",    "using",
    "let",     "assume",    "suppose",   "consider",
    // Set one value beside another ("actual [..] against forecast [..]"),
    // changing neither.
    "against", "versus",    "vs",
};

// No subunit of a currency ("cents", "pence"): a value in one is not the
// value in the whole unit.
const std::array<std::string_view, 9> COUNT_WORDS = {
    "units", "unit", "pieces", "piece", "pcs", "items", "item", "parts", "part",
};

// Whole units only, in lower case. Subunits such as "cents" stay out for the reason given above
// COUNT_WORDS: 50 cents would otherwise be read as 50 of the whole unit.
const std::array<std::string_view, 34> CURRENCY_WORDS = {
    "rs",      "usd",     "eur",    "chf",   "gbp",    "jpy",    "cny",   "inr",  "aud",    "cad",
    "kr",      "sek",    "nok",   "dkk",    "nzd",    "sgd",   "hkd",  "mxn",    "brl",
    "zar",     "dollars", "dollar", "euros", "euro",  "pounds", "pound", "yen", "rupees",
    "rupee",   "francs", "franc", "rmb",    "pln",    "krw",
};

// Forms are listed one by one because the lookup does no stemming: "sell", "sells" and "sold" are
// found, "selling" is not. A new verb needs its own entry for each form wanted, and the size has
// to grow with it.
const std::array<std::string_view, 106> VALUE_STATING_VERBS = {
    "sells", "sold", "makes", "made", "produces", "produced", "holds",
    "held", "keeps", "kept", "stocks", "carries", "costs", "uses",
    "used", "consumes", "consumed", "needs", "requires", "takes", "took",
    "ships", "shipped", "delivers", "delivered", "receives", "received", "orders",
    "ordered", "buys", "bought", "purchases", "purchased", "pays", "paid",
    "spends", "spent", "charges", "charged", "handles", "handled", "processes",
    "processed", "serves", "served", "employs", "employed", "lasts", "lasted",
    "runs", "ran", "contains", "records", "recorded", "observed", "logged",
    "reported", "expects", "sees", "saw", "assembles", "assembled", "found",
    "counted", "arrive", "arrives", "arrived", "arriving", "come", "comes",
    "came", "sell", "serve", "complete", "completes", "completed", "keep",
    "handle", "fails", "failing", "fixes", "repaired", "give", "gives",
    "gave", "need", "want", "wants", "see", "accumulated", "accumulates",
    "take", "reaches", "reached", "handling", "serving",
    "buy", "retail", "retails", "retailed", "priced", "fail",
    "washes", "screens", "inspects", "operates",
};

namespace {

// Each time word with the basis it names, lower-case.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> TIME_WORDS = {{
    {"second", "second"},
    {"seconds", "second"},
    {"sec", "second"},
    {"secs", "second"},
    {"minute", "minute"},
    {"minutes", "minute"},
    {"min", "minute"},
    {"mins", "minute"},
    {"hour", "hour"},
    {"hours", "hour"},
    {"hr", "hour"},
    {"hrs", "hour"},
    {"hourly", "hour"},
    {"day", "day"},
    {"days", "day"},
    {"daily", "day"},
    {"week", "week"},
    {"weeks", "week"},
    {"weekly", "week"},
    {"wk", "week"},
    {"wks", "week"},
    {"month", "month"},
    {"months", "month"},
    {"monthly", "month"},
    {"quarter", "quarter"},
    {"quarters", "quarter"},
    {"quarterly", "quarter"},
    {"year", "year"},
    {"years", "year"},
    {"yearly", "year"},
    {"annual", "year"},
    {"annually", "year"},
    {"annum", "year"},
    {"pa", "year"},
    {"yr", "year"},
    {"yrs", "year"},
    {"fortnight", "fortnight"},
    {"fortnights", "fortnight"},
    {"fortnightly", "fortnight"},
    {"biweekly", "fortnight"},
}};

// Phrases of a meaning that take a value per any time unit or period.
constexpr std::array<std::string_view, 3> ANY_BASIS = {"per time unit", "per period",
                                                       "same time unit"};

}  // namespace

bool is_value_neutral(std::string_view lower) {
    // Asked of every word of every name the reader's index is built from:
    // looked up in order.
    static const std::array<std::string_view, VALUE_NEUTRAL_WORDS.size()> sorted = [] {
        // Sorts a copy, so the public table keeps its written order. The static is built on the
        // first call, once even when threads race for it, and binary_search below relies on this
        // same ordering.
        std::array<std::string_view, VALUE_NEUTRAL_WORDS.size()> table = VALUE_NEUTRAL_WORDS;
        std::ranges::sort(table);
        return table;
    }();
    return std::ranges::binary_search(sorted, lower);
}

// Wider than is_counted_thing by the currencies and narrower by the packed goods: "dollars" passes
// only here, "pallets" only there, "units" in both.
bool is_count_or_currency(std::string_view lower) {
    return in_table(COUNT_WORDS, lower) || is_currency_word(lower);
}

bool is_counted_thing(std::string_view lower) {
    static constexpr std::array<std::string_view, 12> PACKED = {
        "boxes",   "cases", "cartons", "pallets",  "crates", "bags",
        "bottles", "cans",  "packs",   "packages", "rolls",  "drums"};
    return in_table(COUNT_WORDS, lower) || in_table(PACKED, lower);
}

bool is_currency_word(std::string_view lower) { return in_table(CURRENCY_WORDS, lower); }

bool is_value_stating_verb(std::string_view lower) {
    // Asked of nearly every word beside a number: looked up in order.
    static const std::array<std::string_view, VALUE_STATING_VERBS.size()> sorted = [] {
        std::array<std::string_view, VALUE_STATING_VERBS.size()> table = VALUE_STATING_VERBS;
        std::ranges::sort(table);
        return table;
    }();
    // An exact match against the sorted copy, so a capitalised "Sells" is not found; the caller
    // folds case first.
    return std::ranges::binary_search(sorted, lower);
}

// Gives the word to look for in an input's name, not the verb itself: "retails" gives "selling",
// "bought" gives "purchase". An empty result means the verb names no price, as for "sold". The
// views point at string literals and so stay valid after the argument is gone.
std::string_view trade_price_word(std::string_view lower) {
    // Who names the price: the seller's verbs ask the selling price, the
    // buyer's the price paid for a unit, "priced" whichever price the
    // capability takes. "Leftovers are sold for 2": what is sold off is
    // written with "sold" as often as what is sold, which names neither.
    static constexpr std::array<std::string_view, 5> SELLING = {"sell", "sells", "retail",
                                                                "retails", "retailed"};
    static constexpr std::array<std::string_view, 6> BUYING = {
        "buy", "buys", "bought", "purchase", "purchases", "purchased"};
    if (in_table(SELLING, lower)) return "selling";
    if (in_table(BUYING, lower)) return "purchase";
    if (lower == "priced") return "price";
    return {};
}

bool is_traded_pronoun(std::string_view lower) {
    return lower == "it" || lower == "them" || lower == "one";
}

// Folds a time word to the unit name used throughout this code: "hrs" and "hourly" both give
// "hour", "annum" gives "year". Empty means no time word, which callers must test or rule out
// before comparing. The result views a literal from the table, not the argument, so it may be
// stored for long.
std::string_view time_basis(std::string_view lower) {
    for (const auto& [word, basis] : TIME_WORDS)
        if (word == lower) return basis;
    return {};
}

// Reads a unit symbol through the unit reader instead of the word table. The scale is in seconds
// and is compared exactly: 3600 gives "hour", while a time unit of 1800 seconds gives none. Months
// and years have no entry here, so only the words in TIME_WORDS name them.
std::string_view time_unit_symbol_basis(std::string_view text) {
    static constexpr std::array<std::pair<double, std::string_view>, 5> SCALES = {
        {{1.0, "second"}, {60.0, "minute"}, {3600.0, "hour"}, {86400.0, "day"}, {604800.0, "week"}}};
    // Stop words are turned away before parsing, so that a function word which also spells a unit
    // symbol is not read as a unit. Only this test folds case; the unit reader gets the text as
    // written, since case can tell two symbols apart.
    if (text.empty() || is_stop_word(unicode::to_lower(text))) return {};
    const units::UnitResult unit = units::parse_unit(text);
    if (!unit || unit->offset != 0.0) return {};
    // The whole set of dimensions is compared, not just the time exponent: a speed also involves
    // time, but its length exponent makes it differ and it is refused.
    units::Dimensions time{};
    time[units::TIME] = units::Ratio{1};
    if (unit->dim != time) return {};
    for (const auto& [scale, basis] : SCALES)
        if (unit->scale == scale) return basis;
    return {};
}

// A plain substring search, so the phrase may stand anywhere in the meaning: "demand per period"
// and "demand per periods" both pass.
bool takes_any_basis(std::string_view meaning) {
    const std::string lower = unicode::to_lower(meaning);
    return std::ranges::any_of(ANY_BASIS, [&](std::string_view phrase) {
        return lower.find(phrase) != std::string::npos;
    });
}

namespace {

// The time words of a meaning (text_memo.h).
struct MeaningTimeWords {
    bool any_basis = false;               // "per time unit", "per period"
    // Views into the literals of TIME_WORDS, so they stay valid in the memo after the meaning's
    // text is gone. Repeats are kept: "hours per year, in hours" holds hour, year, hour.
    std::vector<std::string_view> bases;  // each time word's unit, in order
    bool says_say = false;                // "(per hour, say)": an example only
};

// The time units a meaning names. "Second" alone is the ordinal ("time of
// each job on machine 2 (second)", "second unit number"); it names the unit
// only as a rate's or a length's ("per second", "in a second").
MeaningTimeWords read_meaning_time_words(std::string_view meaning) {
    MeaningTimeWords read;
    read.any_basis = takes_any_basis(meaning);
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    for (std::size_t i = 0; i < words.size(); ++i) {
        read.says_say = read.says_say || words[i] == "say";
        const std::string_view basis = time_basis(words[i]);
        if (basis.empty()) continue;
        // Only the exact word "second" is doubtful; "seconds" and "sec" count wherever they stand.
        // "parts per second" is kept because "per" comes before it, while "second machine" is
        // skipped because nothing does.
        if (words[i] == "second") {
            static constexpr std::array<std::string_view, 7> UNIT_OPENERS = {
                "per", "a", "an", "every", "each", "one", "in"};
            if (i == 0 || !in_table(UNIT_OPENERS, words[i - 1])) continue;
        }
        read.bases.push_back(basis);
    }
    return read;
}

const MeaningTimeWords& meaning_time_words(std::string_view meaning) {
    // One memo per thread needs no lock. The meaning's text is the whole key, so
    // read_meaning_time_words must depend on nothing but that text, or a remembered answer would
    // be wrong for a later caller.
    thread_local pack::TextMap<MeaningTimeWords> read;
    return remembered(read, meaning, read_meaning_time_words);
}

const std::vector<std::string_view>& meaning_bases(std::string_view meaning) {
    return meaning_time_words(meaning).bases;
}

}  // namespace

// The basis has to be a unit name as time_basis gives it: for "demand per day", "day" is found but
// "days" or "daily" is not.
bool names_basis(std::string_view meaning, std::string_view basis) {
    const std::vector<std::string_view>& bases = meaning_bases(meaning);
    return std::ranges::find(bases, basis) != bases.end();
}

// A meaning that takes any basis fits whatever basis is asked: "demand per period" fits "week"
// though it names no week. names_basis alone would say no there.
bool basis_fits(std::string_view meaning, std::string_view basis) {
    return meaning_time_words(meaning).any_basis || names_basis(meaning, basis);
}

// True for "per period" as well as for a named unit. A caller that needs the unit itself asks
// own_time_unit, which gives none for "per period".
bool names_a_basis(std::string_view meaning) {
    const MeaningTimeWords& read = meaning_time_words(meaning);
    return read.any_basis || !read.bases.empty();
}

// The one unit a meaning commits to, or empty. Repeats of one unit are fine, but "hours per year"
// holds hour and year, which disagree, so it gives none. A unit offered as an example with "say"
// does not commit the meaning either.
std::string_view own_time_unit(std::string_view meaning) {
    const MeaningTimeWords& read = meaning_time_words(meaning);
    const std::vector<std::string_view>& bases = read.bases;
    if (read.any_basis || read.says_say || bases.empty() ||
        std::ranges::any_of(bases, [&](std::string_view b) { return b != bases.front(); }))
        return {};
    return bases.front();
}

// Passes on seconds, minutes and hours only; a meaning in days or longer gives empty, just as one
// with no single unit does.
std::string_view own_clock_unit(std::string_view meaning) {
    const std::string_view unit = own_time_unit(meaning);
    return unit == "second" || unit == "minute" || unit == "hour" ? unit : std::string_view{};
}

namespace {

// "review_period": the time between two events is a length of it too.
constexpr std::array<std::string_view, 8> DURATIONS = {"time", "mtbf", "mttr",     "mttf",
                                                       "downtime", "life", "duration", "period"};

// The nouns a plain number's meaning calls it by: the last word of the name
// it opens with, of the name a comma sets after it and of the name in its
// first brackets, each ending before a
// word that says what it is of or when ("scale parameter eta
// (characteristic life)": "eta" and "life"; "mean demand during the lead
// time": "demand").
std::vector<std::string> meaning_head_nouns(const pack::InputSpec& input) {
    static constexpr std::array<std::string_view, 12> CLOSERS = {
        "of", "in", "on", "at", "for", "per", "each", "every", "during", "within", "by", "to"};
    // An empty type counts as a plain number. Other types yield no nouns, so for them
    // read_duration_or_rate has only the symbol to go by.
    if (!input.type.empty() && input.type != "number") return {};
    // The names collected below are views into this string, so it has to live until phrase_words
    // has copied their words out.
    const std::string lower = unicode::to_lower(input.meaning);
    // With none of these marks present, find_first_of gives npos and the whole meaning is the
    // first name. The comma test that follows uses npos in the same way: no comma is never less
    // than anything, and with no bracket any comma passes. "location gamma, failure-free time" so
    // gives "gamma" and "time".
    std::vector<std::string_view> names = {std::string_view(lower).substr(0, lower.find_first_of("(,;"))};
    // "location gamma, failure-free time": a name after the comma says again
    // what the one before it is.
    if (const std::size_t comma = lower.find(','); comma < lower.find('('))
        names.push_back(std::string_view(lower).substr(comma + 1, lower.find_first_of("(;", comma) - comma - 1));
    if (const std::size_t open = lower.find('('); open != std::string::npos) {
        const std::string_view inside = std::string_view(lower).substr(open + 1);
        // A bracket with no closing mark runs to the end of the text, as substr clips the length.
        names.push_back(inside.substr(0, inside.find_first_of("),;")));
    }
    std::vector<std::string> nouns;
    for (std::string_view name : names) {
        std::vector<std::string> words = phrase_words(name);
        const auto closer = std::ranges::find_if(
            words, [](const std::string& w) { return in_table(CLOSERS, w); });
        // Cutting from the first closer makes the last word left the head noun: "time between
        // arrivals at the desk" is cut at "at" and gives "arrivals". A name that opens with a
        // closer loses all its words, which is why emptiness is checked next.
        words.erase(closer, words.end());
        if (!words.empty()) nouns.push_back(words.back());
    }
    return nouns;
}

// True for a rate, false for a duration, none when the input is neither or looks like both. The
// symbol decides if it can; the meaning is asked only when the symbol says nothing. "time_rate"
// sets both flags and so gives none.
std::optional<bool> read_duration_or_rate(const pack::InputSpec& input) {
    static constexpr std::array<std::string_view, 5> FRACTIONS = {"decimal", "fraction", "percent",
                                                                  "probability", "proportion"};
    bool rate = false, duration = false;
    // "setup_time2" splits into "setup" and "time2"; without its digits the second is "time", a
    // duration. For a piece of digits alone the search gives npos, adding 1 wraps to 0, and the
    // empty name matches nothing.
    for (const std::string& piece : split_texts(unicode::to_lower(input.symbol), '_')) {
        // "time1", "time2": the same quantity, numbered.
        const std::string name = piece.substr(0, piece.find_last_not_of("0123456789") + 1);
        rate = rate || name == "rate";
        duration = duration || in_table(DURATIONS, name);
    }
    // "scale" says nothing of what it measures; its meaning's "characteristic
    // life" does.
    if (!rate && !duration)
        for (const std::string& noun : meaning_head_nouns(input)) {
            rate = rate || noun == "rate";
            duration = duration || in_table(DURATIONS, noun);
        }
    // "cost_rate", "time_rate": neither alone names the quantity.
    if (rate == duration) return std::nullopt;
    // A share has no time unit, so these words overrule what was found: a symbol "defect_rate"
    // whose meaning says "fraction" gives none, not a rate.
    if (std::ranges::any_of(phrase_words(unicode::to_lower(input.meaning)),
                            [](const std::string& word) { return in_table(FRACTIONS, word); }))
        return std::nullopt;
    return rate;
}

}  // namespace

// Has three answers, so a caller must not take the optional itself for the answer: testing it as a
// condition asks whether anything was found, and a duration passes that test with the value false.
std::optional<bool> duration_or_rate(const pack::InputSpec& input) {
    // Asked for every number beside every input (text_memo.h).
    thread_local pack::TextMap<std::optional<bool>> read;
    // The key joins the three fields the reader uses, and a field it starts to use later must be
    // added here. The separator keeps neighbours apart: without it, symbol "ab" with type "c"
    // would share a key with symbol "a" and type "bc".
    std::string key = input.symbol;
    key += '\x1f';
    key += input.type;
    key += '\x1f';
    key += input.meaning;
    return remembered(read, key, [&](std::string_view) { return read_duration_or_rate(input); });
}

// Durations whose unit the meaning leaves open. "times" is not among DURATIONS, so a list symbol
// such as "processing_times" is caught by its last piece. Comparing with an optional holding false
// keeps out both rates and inputs of unknown kind. A meaning "hours on each machine" names its
// unit and gives false.
bool holds_durations(const pack::InputSpec& input) {
    const std::vector<std::string> pieces = split_texts(unicode::to_lower(input.symbol), '_');
    const bool durations = duration_or_rate(input) == std::optional<bool>(false) ||
                           (!pieces.empty() && pieces.back() == "times");
    return durations && !names_a_basis(input.meaning);
}

// Takes in rates as well, unlike holds_durations. A symbol "arrival_rate" passes with the meaning
// "mean arrivals", but not with "mean arrivals per hour", where the unit is already fixed. A
// meaning with "per period" passes whatever its symbol.
bool takes_one_time_unit(const pack::InputSpec& input) {
    return meaning_time_words(input.meaning).any_basis ||
           (duration_or_rate(input).has_value() && !names_a_basis(input.meaning));
}

// Only the first word counts: "maximum stock" is a bound, while a meaning that mentions a maximum
// further on is not.
bool is_upper_bound(const pack::InputSpec& input) {
    const std::vector<std::string> words = phrase_words(unicode::to_lower(input.meaning));
    return !words.empty() && (words.front() == "maximum" || words.front() == "largest");
}

// One listed word anywhere in the meaning is enough. Words are compared whole and unstemmed, so a
// plural counts only if it is listed itself, as "weights" is.
bool takes_percent(const pack::InputSpec& input) {
    static constexpr std::array<std::string_view, 17> SHARES = {
        "decimal",     "decimals",      "fraction",    "share",         "proportion",
        "probability", "probabilities", "reliability", "reliabilities", "yield",
        "yields",      "rating",        "confidence",  "percent",       "percentage",
        "weight",      "weights"};
    // These count only side by side, since either word alone says too little: "service time" and
    // "stock level" are no shares, "service level" is.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> PHRASES = {
        {{"smoothing", "constant"}, {"service", "level"}}};
    const std::vector<std::string> words = phrase_words(unicode::to_lower(input.meaning));
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (in_table(SHARES, words[i])) return true;
        for (const auto& [first, second] : PHRASES)
            if (i + 1 < words.size() && words[i] == first && words[i + 1] == second) return true;
    }
    return false;
}

// Stricter than basis_fits, which takes a unit named anywhere: "hours per day" fits only "day"
// here, but both "hour" and "day" there. The basis must not be empty, because time_basis gives
// empty for "unit" and "cost per unit" would then match.
bool per_basis_fits(std::string_view meaning, std::string_view basis) {
    if (meaning_time_words(meaning).any_basis) return true;
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    for (std::size_t i = 1; i < words.size(); ++i)
        if ((words[i - 1] == "per" || words[i - 1] == "every") && time_basis(words[i]) == basis)
            return true;
    return false;
}

namespace {

// Whether the meaning writes the words that `matches` picks, each of them
// right after "per" or "every", and at least one.
template <class Matches>
bool only_after_per(std::string_view meaning, Matches matches) {
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    bool after_per = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!matches(words[i])) continue;
        // A single use elsewhere fails the whole meaning, even after a good one. In "demand per
        // day over several days" the first match follows "per", but "days" follows "several", so
        // the answer is false.
        if (i == 0 || (words[i - 1] != "per" && words[i - 1] != "every")) return false;
        after_per = true;
    }
    return after_per;
}

}  // namespace

// Unlike per_basis_fits, it does not accept "per period" for any basis, and one use of the unit
// outside "per" or "every" spoils it. Here too the basis must not be empty, or ordinary words
// would count as matches.
bool counts_per_basis(std::string_view meaning, std::string_view basis) {
    return only_after_per(meaning, [&](const std::string& w) { return time_basis(w) == basis; });
}

// Both sides go through normalize_term, so forms which that function reduces to one term count as
// the same word.
bool written_only_after_per(std::string_view meaning, std::string_view word) {
    const std::string wanted = normalize_term(std::string(word));
    return only_after_per(meaning,
                          [&](const std::string& w) { return normalize_term(w) == wanted; });
}

bool per_phrase_fits(std::string_view meaning, std::string_view word) {
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    const std::string wanted = normalize_term(std::string(word));
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "per" && words[i] != "every") continue;
        // The word after "per" and those joined to it by "or", "and" or "/".
        for (std::size_t k = i + 1; k < words.size(); k += 2) {
            if (normalize_term(words[k]) == wanted) return true;
            // Steps of two go from word to word over the joining "or" or "and": "cost per unit or
            // order" tries "unit", then "order". In "per unit time" no joiner follows "unit", so
            // "time" is not reached. A second "per" later in the meaning is picked up by the outer
            // loop.
            if (k + 1 >= words.size() || (words[k + 1] != "or" && words[k + 1] != "and")) break;
        }
    }
    return false;
}

// Gathers the words that belong to the capability itself, from its name, topic, keywords, inputs,
// outputs and documented forms. Most go in normalised, but whole symbols go in merely lower-cased,
// which is why is_own_word looks a token up both ways.
TermSet capability_neighbour_words(const pack::ProcedureSpec& spec,
                                   const std::vector<DocumentedForm>& forms) {
    TermSet words;
    // The function words of these texts name nothing: "up" and "to" of
    // "order-up-to level" stay bound words beside a number. A noun among the
    // stop words ("value" of "salvage value") is a word of the name.
    static constexpr std::array<std::string_view, 3> NOUNS = {"value", "result", "answer"};
    const auto add_text = [&](std::string_view text) {
        for (const std::string& word : phrase_words(text))
            if (!is_stop_word(word) || in_table(NOUNS, word)) insert_term(words, normalize_term(word));
    };
    add_text(spec.name.view());
    add_text(spec.topic);
    for (const std::string& keyword : spec.keywords)
        add_text(keyword);
    for (const pack::InputSpec& input : spec.inputs) {
        // The whole symbol is added besides its pieces, so that a question quoting it as one token
        // still finds it. A symbol that is itself a stop word is left out, or that function word
        // would count as the capability's own wherever it stood.
        if (!is_stop_word(unicode::to_lower(input.symbol)))
            insert_term(words, unicode::to_lower(input.symbol));
        add_text(input.symbol);
        add_text(input.meaning);
    }
    for (const pack::OutputSpec& output : spec.outputs) {
        if (!is_stop_word(unicode::to_lower(output.symbol)))
            insert_term(words, unicode::to_lower(output.symbol));
        add_text(output.symbol);
        add_text(output.meaning.view());
    }
    for (const DocumentedForm& form : forms)
        if (form.key == spec.key)
            for (const QuestionToken& token : form.tokens)
                if (token.kind == TokenKind::Word) add_text(token.lower);
    return words;
}

namespace {

// The mark between a documented name and its value: "=", ":", "is" or "of".
bool states_a_value(const QuestionToken& mark) {
    // Marks are compared as written and words in lower case, so "IS" counts too. slot_name_words
    // and slot_name_phrases both use this test, so a mark added here changes both.
    return mark.text == "=" || mark.text == ":" || mark.lower == "is" || mark.lower == "of";
}

}  // namespace

TermSet slot_name_words(std::string_view key, const std::vector<DocumentedForm>& forms) {
    TermSet names;
    for (const DocumentedForm& form : forms) {
        if (form.key != key) continue;
        for (const FormSlot& slot : form.slots) {
            const TokenPlace* place = std::get_if<TokenPlace>(&slot.place);
            // The value stands at `position`, its mark one before and its name two before: in
            // "demand = 1200" they are tokens 2, 1 and 0. Below 2 there is no room for a name, and
            // the unsigned subtraction would wrap. Slots placed in another way have no TokenPlace
            // and are skipped.
            if (!place || place->position < 2) continue;
            const QuestionToken& name = form.tokens[place->position - 2];
            if (states_a_value(form.tokens[place->position - 1]) && name.kind == TokenKind::Word)
                names.insert(name.lower);
        }
    }
    return names;
}

// Where slot_name_words keeps the one word before the mark, this walks back over the full name and
// ties it to its slot. "with lead time = 5" gives "lead time": the walk takes "time", then "lead",
// and stops at "with".
std::vector<SlotPhrase> slot_name_phrases(std::string_view key,
                                          const std::vector<DocumentedForm>& forms) {
    // Words that open a name's clause rather than belong to the name.
    static constexpr std::array<std::string_view, 12> OPENERS = {
        "with", "and", "if", "when", "where", "given", "for", "the", "a", "an", "its", "while"};
    constexpr std::size_t MOST_WORDS = 6;
    std::vector<SlotPhrase> phrases;
    for (const DocumentedForm& form : forms) {
        if (form.key != key) continue;
        for (const FormSlot& slot : form.slots) {
            const TokenPlace* place = std::get_if<TokenPlace>(&slot.place);
            if (!place || place->position < 2) continue;
            if (!states_a_value(form.tokens[place->position - 1])) continue;
            SlotPhrase phrase{{}, slot.name};
            // The decrement in the condition makes the first token read the one just before the
            // mark. The limit keeps the six words nearest the mark, dropping earlier ones.
            for (std::size_t k = place->position - 1; k-- > 0 && phrase.words.size() < MOST_WORDS;) {
                const QuestionToken& word = form.tokens[k];
                // "time a = 100": a letter may end a name.
                if (word.kind != TokenKind::Word ||
                    (!phrase.words.empty() && in_table(OPENERS, word.lower)))
                    break;
                phrase.words.insert(phrase.words.begin(), word.lower);
            }
            // A name whose nearest token is no word, such as a closing bracket, collects nothing
            // and is dropped.
            if (!phrase.words.empty()) phrases.push_back(std::move(phrase));
        }
    }
    return phrases;
}

void add_name_notations(std::unordered_set<std::string>& notations,
                        const pack::ProcedureSpec& spec) {
    const auto add_text = [&](std::string_view text) {
        const QuestionTokens tokens = tokenize_question(text);
        for (std::size_t first = 0; first < tokens.size();) {
            std::size_t last = first;
            // A run goes on while the next token has no space before it, so a notation written
            // without spaces is joined again from its tokens, whatever pieces the tokenizer made
            // of it.
            while (last + 1 < tokens.size() && !tokens[last + 1].spaced)
                ++last;
            bool digit = false;
            std::string glued;
            for (std::size_t k = first; k <= last; ++k) {
                digit = digit || tokens[k].kind == TokenKind::Number;
                glued += tokens[k].lower;
            }
            // Needs a digit and at least two tokens. A keyword with a lone "5" would otherwise
            // turn that number, wherever a question states it, into part of a name.
            if (digit && last > first) notations.insert(std::move(glued));
            first = last + 1;
        }
    };
    add_text(spec.name.view());
    for (const std::string& keyword : spec.keywords)
        add_text(keyword);
}

// Gives the index of the last token of a notation that covers `at`, or none. It widens to the
// unspaced run around `at`, then tries spans within it that include `at`: leftmost start first
// and, for one start, the longest end first. For "(M/M/1", a start at "(" fails and the next start
// matches.
std::optional<std::size_t> name_notation_at(const QuestionTokens& tokens, std::size_t at,
                                            const std::unordered_set<std::string>& notations) {
    std::size_t first = at, last = at;
    while (first > 0 && !tokens[first].spaced)
        --first;
    while (last + 1 < tokens.size() && !tokens[last + 1].spaced)
        ++last;
    for (std::size_t a = first; a <= at; ++a)
        for (std::size_t b = last + 1; b-- > at;) {
            std::string glued;
            for (std::size_t k = a; k <= b; ++k)
                glued += tokens[k].lower;
            if (notations.contains(glued)) return b;
        }
    return std::nullopt;
}

// Recognises the number in "Machine 3: ...", provided the word before it is no stop word. The
// colon must touch the number and be followed by a space or the end, so the "3" of "3:1" is not a
// heading. `at` must be a valid index, and whether it holds a number is left to the caller.
bool closes_heading(const QuestionTokens& tokens, std::size_t at) {
    const std::size_t colon = at + 1;
    // A heading numbers a noun; after a function word the number is a value
    // ("a system capacity of 5: ...").
    return at > 0 && tokens[at].spaced && tokens[at - 1].kind == TokenKind::Word &&
           !is_stop_word(tokens[at - 1].lower) &&
           colon < tokens.size() && tokens[colon].text == ":" && !tokens[colon].spaced &&
           (colon + 1 >= tokens.size() || tokens[colon + 1].spaced);
}

bool closes_opening_heading(std::span<const QuestionToken> tokens, std::size_t colon) {
    if (colon == 0 || colon >= tokens.size() || tokens[colon].text != ":") return false;
    // One number, list or listed mark before the colon means a statement has already begun. As ":"
    // and "=" are among the marks, only the first colon can close the heading, and "D = x:"
    // cannot.
    for (std::size_t k = 0; k < colon; ++k)
        if (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List ||
            (tokens[k].text.size() == 1 &&
             std::string_view(".;?!:,=").find(tokens[k].text[0]) != std::string_view::npos))
            return false;
    return true;
}

std::vector<NotationSpan> written_name_notations(const QuestionTokens& tokens,
                                                const std::unordered_set<std::string>& notations) {
    std::vector<NotationSpan> spans;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Number) continue;
        const std::optional<std::size_t> last = name_notation_at(tokens, t, notations);
        if (!last) continue;
        std::size_t first = t;
        while (first > 0 && !tokens[first].spaced)
            --first;
        // The notation may begin after the first glued token ("(M/M/1").
        for (; first <= t; ++first) {
            // Looks for the start that belongs to the end found above. name_notation_at also tries
            // starts from the left, so this reaches the same one.
            std::string glued;
            for (std::size_t k = first; k <= *last; ++k)
                glued += tokens[k].lower;
            if (notations.contains(glued)) {
                spans.push_back({first, *last, std::move(glued)});
                break;
            }
        }
        // Jumps to the notation's end, and the loop's own step moves past it. A notation with two
        // numbers is therefore reported once and spans do not overlap.
        t = *last;
    }
    return spans;
}

bool is_own_word(const QuestionToken& token, const TermSet& own) {
    if (token.kind != TokenKind::Word) return false;
    if (own.contains(token.lower) || own.contains(normalize_term(token.lower))) return true;
    if (token.lower.find_first_of("-_'") == std::string::npos) return false;
    const std::vector<std::string> pieces = phrase_words(token.lower);
    // Without this check a token made only of joining marks would get through the loop below with
    // nothing tested and count as an own word.
    if (pieces.empty()) return false;
    // Pieces of a compound must be own words or neutral ones: with "lead" and "time" in the set,
    // "lead-time" passes, and one foreign piece, as in "lead-poisoning", fails it.
    for (const std::string& piece : pieces)
        if (!own.contains(normalize_term(piece)) && !is_value_neutral(piece)) return false;
    return true;
}

}  // namespace ko::ask
