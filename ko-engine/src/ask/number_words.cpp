#include "ask/number_words.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "ask/neighbour_words.h"
#include "ask/question_numbers.h"
#include "ask/word_classes.h"

namespace ko::ask {

namespace {

// Compared lower-cased.
constexpr std::array<std::string_view, 18> SCALE_WORDS = {
    "thousand", "thousands", "million", "millions", "billion", "billions",
    "trillion", "trillions", "hundred", "hundreds", "dozen",   "dozens",
    "lakh",     "lakhs",     "crore",   "crores",   "gross",   "grand",
};
// Compared as written: "m" is a metre, "M" a million.
constexpr std::array<std::string_view, 9> SCALE_LETTERS = {
    "k", "K", "M", "MM", "mn", "Mn", "bn", "Bn", "B",
};

using Phrase = std::array<std::string_view, 3>;

// Before a number, lower-cased; a shorter phrase leaves its last words empty.
constexpr std::array<Phrase, 41> BOUNDS_BEFORE = {{
    {"at", "the", "least"},
    {"at", "the", "most"},
    {"maximum", "of"},
    {"max", "of"},
    {"room", "for"},
    // A comparison its "no" or "not" turns round is one bound with it: "no
    // more than 4" is quoted whole, never as the "more than 4" it denies.
    {"no", "more", "than"},
    {"not", "more", "than"},
    {"no", "less", "than"},
    {"not", "less", "than"},
    {"no", "fewer", "than"},
    {"not", "fewer", "than"},
    {"at", "least"},
    {"at", "most"},
    {"up", "to"},
    {"more", "than"},
    {"less", "than"},
    {"fewer", "than"},
    {"greater", "than"},
    {"about", ""},
    {"around", ""},
    {"approximately", ""},
    {"approx", ""},
    {"roughly", ""},
    {"nearly", ""},
    {"almost", ""},
    {"between", ""},
    {"circa", ""},
    {"some", ""},
    {"above", ""},
    {"below", ""},
    {"beyond", ""},
    {"exceeding", ""},
    {"max", ""},
    {"min", ""},
    {"maximum", ""},
    {"minimum", ""},
    {"ca", ""},
    {"maybe", ""},
    {"percentage", ""},
    {"basis", "points"},
    {"or", "take"},
}};
// Before a number, lower-cased: the bounds that set the most it may be.
constexpr std::array<Phrase, 10> UPPER_BOUNDS_BEFORE = {{
    {"at", "the", "most"},
    // "room for 5 customers": the most there is space for at once.
    {"room", "for"},
    {"maximum", "of"},
    {"max", "of"},
    {"no", "more", "than"},
    {"not", "more", "than"},
    {"at", "most"},
    {"up", "to"},
    {"maximum", ""},
    {"max", ""},
}};
// After a number, lower-cased.
constexpr std::array<Phrase, 46> BOUNDS_AFTER = {{
    {"at", "the", "least"},
    {"at", "the", "most"},
    {"pp", ""},
    {"ppt", ""},
    {"or", "more"},
    {"or", "less"},
    {"or", "fewer"},
    {"or", "so"},
    {"at", "least"},
    {"at", "most"},
    {"plus", ""},
    {"percent", ""},
    {"per", "cent"},
    {"pct", ""},
    {"permille", ""},
    {"per", "mille"},
    {"or", "higher"},
    {"or", "lower"},
    {"or", "above"},
    {"or", "below"},
    {"or", "over"},
    {"or", "under"},
    {"and", "up"},
    {"and", "above"},
    {"and", "over"},
    {"and", "below"},
    {"above", ""},
    {"below", ""},
    {"max", ""},
    {"maximum", ""},
    {"minimum", ""},
    {"tops", ""},
    {"approximately", ""},
    {"approx", ""},
    {"ish", ""},
    {"percentage", ""},
    {"bp", ""},
    {"bps", ""},
    {"ppm", ""},
    {"ppb", ""},
    {"basis", "points"},
    {"basis", "point"},
    {"prozent", ""},
    {"pour", "cent"},
    {"por", "ciento"},
    {"give", "or"},
}};

// Between two numbers, lower-cased.
constexpr std::array<std::string_view, 17> JOINING_WORDS = {
    "to",   "and",  "or",    "by",   "x",      "times", "plus", "minus", "through",
    "thru", "till", "until", "from", "versus", "vs",    "than", "into",
};

// Compared lower-cased.
constexpr std::array<std::string_view, 4> SIGN_WORDS = {"minus", "negative", "neg", "negativ"};

// After a value, lower-cased: words that alone take it back or set another
// beside it ("26.25, now 21", "0.63, or rather 0.7", "0.63, well, 0.7",
// "correction: 0.7", "no, wait: 5").
constexpr std::array<std::string_view, 19> CORRECTION_WORDS = {
    "or",   "now",  "rather", "actually", "instead", "correction", "sorry",
    "maybe", "perhaps", "well", "er",   "erm",      "um",          "uh",
    "no",   "wait", "oops",   "scratch",  "hmm",
};

// Phrases that take a value back only as a whole ("100 I mean 120", "make
// that 5", "my mistake, 2.6"): each of their words alone is an ordinary word,
// and "mean" before a value is the name of a mean ("LSL 50, mean 62").
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> CORRECTION_PAIRS = {{
    {"i", "mean"}, {"i", "meant"}, {"make", "that"}, {"scratch", "that"}, {"my", "mistake"},
    {"my", "bad"}}};

// Lower-cased: the words that open a sentence taking a value back, alone
// ("correction", "sorry", "update", "edit") or before their second word ("i
// mean", "make that").
constexpr std::array<std::string_view, 11> TAKING_BACK = {
    "correction", "sorry", "actually", "oops",    "scratch", "wait",
    "update",     "updated", "edit",   "edited",  "typo"};
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> TAKING_BACK_PAIRS = {{
    {"i", "mean"}, {"i", "meant"}, {"make", "that"}, {"no", "wait"}, {"my", "mistake"},
    {"my", "bad"}, {"scratch", "that"}}};

// Lower-cased: words that make a sentence another case rather than a
// correction ("what if", "for the second plant", "also", "compare with the
// case where demand doubled").
constexpr std::array<std::string_view, 18> OTHER_CASE_WORDS = {
    "if",   "what",  "would", "could",      "another", "other",   "also",
    "item", "plant", "site",  "separately", "else",    "suppose", "case",
    "cases", "compare", "compared", "scenario"};

// Lower-cased: verbs that tell a value has changed without writing the new
// one ("we added a server", "demand rose", "the holding cost doubled",
// "demand has gone up", "demand has been revised"), in each form a sentence
// writes them.
constexpr std::array<std::string_view, 29> CHANGING_VERBS = {
    "added",   "removed", "hired",   "doubled",   "halved",  "tripled", "raised",
    "increased", "decreased", "reduced", "cut",   "rose",    "fell",    "dropped",
    "changed", "grew",    "went",    "lowered",   "shrank",  "gone",    "risen",
    "fallen",  "grown",   "climbed", "declined",  "jumped",  "slipped", "revised",
    "amended"};

// Lower-cased: words that date a change rather than make it the case now
// ("we added a server last year", "we will add one next year", "demand
// increased recently"), or tell the value written holds it
// ("the demand above already increased", "the reported demand was reduced
// for returns", "demand grew, as the values show").
constexpr std::array<std::string_view, 24> DATING_WORDS = {
    "last",     "next",     "ago",    "will",         "before",    "previously", "planned", "later",
    "already",  "above",    "recently", "earlier",    "formerly",  "historically", "past",  "yesterday",
    "reported", "shown",    "show",   "shows",        "given",     "stated",     "values",  "figures"};

// Lower-cased: the months, which date a change only where a word sets them
// as a time ("in May", "since March"): "demand may have changed" is undated.
constexpr std::array<std::string_view, 12> MONTHS = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

// Lower-cased: words that set a time word at a time or over a span ("in the
// first quarter", "over the years", "earlier this year", "during the
// week"): a change told there is the history of the values written.
constexpr std::array<std::string_view, 9> TIME_SETTING = {
    "in", "over", "during", "since", "throughout", "across", "within", "this", "each"};

// Lower-cased: words that pick which time a time word means ("in the last
// quarter", "during the first week").
constexpr std::array<std::string_view, 13> PICKING_A_TIME = {
    "the",   "last",  "past",   "first", "second", "third",   "previous",
    "early", "late",  "these",  "those", "that",   "recent"};

// Lower-cased: the changing words of each direction. "Went up and down",
// "rose and fell" tell a value that moved both ways, and no new one.
constexpr std::array<std::string_view, 9> RISING = {
    "up", "rose", "risen", "increased", "raised", "grew", "doubled", "tripled", "higher"};
constexpr std::array<std::string_view, 11> FALLING = {
    "down", "fell", "fallen", "decreased", "reduced", "cut", "dropped", "lowered", "shrank", "halved",
    "lower"};

// Lower-cased, apostrophes dropped: words that deny a change ("Demand hasn't
// changed", "without changing the holding cost").
constexpr std::array<std::string_view, 19> DENYING_WORDS = {
    "not",   "no",    "never",  "nor",   "neither", "without", "none",   "nothing", "unchanged", "isnt",
    "arent", "wasnt", "werent", "hasnt", "havent",  "hadnt",   "didnt",  "doesnt",  "dont"};

// Lower-cased: words that say a value written no longer holds, alone ("the
// lead time is wrong", "the MTTR is outdated") or after a denying word ("is
// no longer right", "is not correct any more").
constexpr std::array<std::string_view, 8> WRONG_WORDS = {
    "wrong", "incorrect", "outdated", "obsolete", "stale", "invalid", "inaccurate", "out-of-date"};
constexpr std::array<std::string_view, 9> HOLDING_WORDS = {
    "right", "correct", "valid", "accurate", "current", "true", "holds", "applies", "up-to-date"};
// Lower-cased, words in order: phrases that say what one word of being
// wrong ("out of date") or of holding ("not up to date") says.
constexpr std::array<std::array<std::string_view, 3>, 1> WRONG_PHRASES = {{{"out", "of", "date"}}};
constexpr std::array<std::array<std::string_view, 3>, 1> HOLDING_PHRASES = {{{"up", "to", "date"}}};

// Lower-cased: verbs that open a sentence bidding a value be dropped ("Forget
// the ordering cost.", "Ignore the setup cost."): the value written no
// longer holds, and no new one is told.
constexpr std::array<std::string_view, 5> DISCARDING = {"forget", "ignore", "disregard", "discard", "drop"};

// Lower-cased: words that date what a sentence tells in the past alone
// ("previously", "two years ago"), or before a time word ("last year", "in
// the past month"): a value it tells is no value of the question's case now.
constexpr std::array<std::string_view, 7> PAST_DATING = {"ago",       "previously",   "formerly", "earlier",
                                                          "yesterday", "historically", "originally"};
constexpr std::array<std::string_view, 2> PAST_PICKING = {"last", "past"};

// Lower-cased: words after which a changing verb is an adjective ("the
// increased holding cost"), telling no change.
constexpr std::array<std::string_view, 7> DETERMINERS = {"the", "a", "an", "our", "its", "their", "this"};

// Marks a correction may be written with, between and after its words
// ("correction: 0.7", "no, wait: 5").
constexpr std::string_view CORRECTION_MARKS = ",-.:";

// Compared lower-cased.
constexpr std::array<std::string_view, 20> OPERATION_WORDS = {
    "root",  "sqrt",   "squared", "cubed",   "exp",    "log",     "ln",
    "half",  "halved", "double",  "doubled", "twice",  "triple",  "tripled",
    "plus",  "minus",  "say",     "inverse", "reciprocal", "times",
};

// Compared lower-cased.
constexpr std::array<std::string_view, 24> FUNCTION_NAMES = {
    "sqrt", "cbrt", "root",  "abs",  "exp",   "log", "log10", "log2", "ln",   "sin",  "cos",  "tan",
    "min",  "max",  "round", "ceil", "floor", "pow", "int",   "fact", "trunc", "sign", "sinh", "cosh",
};

// Compared lower-cased.
constexpr std::array<std::string_view, 28> NUMBER_WORDS = {
    "zero",     "one",     "two",       "three",    "four",    "five",    "six",
    "seven",    "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",   "seventeen", "eighteen", "nineteen", "twenty",
    "thirty",   "forty",   "fifty",     "sixty",    "seventy", "eighty",  "ninety",
};

bool word_is(const QuestionToken& token, std::string_view lower) {
    return token.kind == TokenKind::Word && token.lower == lower;
}

std::size_t phrase_length(const Phrase& phrase) {
    return static_cast<std::size_t>(std::ranges::count_if(phrase, [](std::string_view w) {
        return !w.empty();
    }));
}

// The phrase's `n` words written from `at` on.
bool phrase_at(std::span<const QuestionToken> tokens, std::size_t at, const Phrase& phrase,
               std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        if (!word_is(tokens[at + k], phrase[k])) return false;
    return true;
}

bool in_words(std::span<const std::string_view> words, const QuestionToken& token) {
    if (token.kind != TokenKind::Word) return false;
    for (std::string_view word : words)
        if (token.lower == word) return true;
    return false;
}

bool is_value_token(const QuestionToken& token) {
    return token.kind == TokenKind::Number || token.kind == TokenKind::List ||
           is_number_word(token);
}

}  // namespace

bool is_function_name(const QuestionToken& token) {
    return in_words(FUNCTION_NAMES, token) || in_words(OPERATION_WORDS, token);
}

bool is_scale_word(const QuestionToken& token) {
    if (token.kind != TokenKind::Word) return false;
    for (std::string_view letters : SCALE_LETTERS)
        if (token.text == letters) return true;
    for (std::string_view word : SCALE_WORDS)
        if (token.lower == word) return true;
    return false;
}

bool is_sign_word(const QuestionToken& token) {
    if (token.kind != TokenKind::Word) return false;
    for (std::string_view word : SIGN_WORDS)
        if (token.lower == word) return true;
    return false;
}

bool is_joining_word(const QuestionToken& token) {
    if (token.kind != TokenKind::Word) return false;
    for (std::string_view word : JOINING_WORDS)
        if (token.lower == word) return true;
    return false;
}

bool is_number_word(const QuestionToken& token) {
    return in_words(NUMBER_WORDS, token);
}

bool says_value_changed(const QuestionToken& token) {
    // The roots of change; each is read with any ending a verb or its noun
    // takes ("revise", "revised", "revision", "updates", "newly").
    static constexpr std::array<std::string_view, 16> ROOTS = {
        "revis", "updat", "chang", "correct", "rais",  "increas", "decreas", "reduc",
        "adjust", "amend", "modif", "replac", "new",   "now",     "actual",  "edit"};
    static constexpr std::array<std::string_view, 16> ENDINGS = {
        "", "e", "ed", "d", "es", "s", "ing", "ion", "ions", "tion", "ement", "ly", "ied", "ies", "y", "ment"};
    if (token.kind != TokenKind::Word) return false;
    if (in_words(CHANGING_VERBS, token) || in_words(TAKING_BACK, token) || word_is(token, "since"))
        return true;
    const std::string_view word = token.lower;
    return std::ranges::any_of(ROOTS, [&](std::string_view root) {
        return word.starts_with(root) && in_table(ENDINGS, word.substr(root.size()));
    });
}

bool sets_value_beside(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 22> BESIDE = {
        "or",     "was",     "were",     "target",    "goal",     "aim",   "est",    "estimated",
        "estimate", "expected", "budget", "budgeted", "originally", "initially", "old", "previous",
        "i",      "e",       "g",        "ie",        "eg",       "approx"};
    return in_words(BESIDE, token) || in_words(DATING_WORDS, token);
}

bool changes_value(std::span<const QuestionToken> tokens, std::size_t at) {
    const QuestionToken& token = tokens[at];
    if (!in_words(OPERATION_WORDS, token)) return false;
    if (token.lower != "times") return true;
    // "times" multiplies where a value stands beside it; a value that ends a
    // name ("machine 1 times") leaves it the name's noun.
    // A word before it makes it a name's noun ("task times [..]"), as does a
    // number that ends a name ("machine 1 times").
    const bool value_after = at + 1 < tokens.size() && is_value_token(tokens[at + 1]);
    const bool value_before = at >= 1 && is_value_token(tokens[at - 1]);
    const bool noun_before = at >= 1 && tokens[at - 1].kind == TokenKind::Word && !value_before;
    const bool named_value = value_before && at >= 2 && tokens[at - 1].kind == TokenKind::Number &&
                             tokens[at - 2].kind == TokenKind::Word &&
                             !is_number_word(tokens[at - 2]) && !is_joining_word(tokens[at - 2]);
    return (value_before && !named_value) || (value_after && !value_before && !noun_before);
}

std::size_t ratio_after(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at) {
    std::size_t used = 0;
    if (at < end && (word_is(tokens[at], "in") || word_is(tokens[at], "of")))
        used = 1;
    else if (at + 1 < end && word_is(tokens[at], "out") && word_is(tokens[at + 1], "of"))
        used = 2;
    return used && at + used < end && is_value_token(tokens[at + used]) ? used : 0;
}

std::size_t ratio_before(std::span<const QuestionToken> tokens, std::size_t at) {
    if (at < 2) return 0;
    const QuestionToken& word = tokens[at - 1];
    if (word_is(word, "in") && is_value_token(tokens[at - 2])) return 1;
    if (!word_is(word, "of")) return 0;
    if (is_value_token(tokens[at - 2])) return 1;
    return at >= 3 && word_is(tokens[at - 2], "out") && is_value_token(tokens[at - 3]) ? 2 : 0;
}

std::size_t bound_before(std::span<const QuestionToken> tokens, std::size_t at) {
    for (const Phrase& phrase : BOUNDS_BEFORE) {
        const std::size_t n = phrase_length(phrase);
        if (at >= n && phrase_at(tokens, at - n, phrase, n)) return n;
    }
    return 0;
}

std::size_t upper_bound_before(std::span<const QuestionToken> tokens, std::size_t at) {
    for (const Phrase& phrase : UPPER_BOUNDS_BEFORE) {
        const std::size_t n = phrase_length(phrase);
        if (at >= n && phrase_at(tokens, at - n, phrase, n)) return n;
    }
    return 0;
}

std::size_t bound_after(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at) {
    for (const Phrase& phrase : BOUNDS_AFTER) {
        const std::size_t n = phrase_length(phrase);
        if (at + n <= end && phrase_at(tokens, at, phrase, n)) return n;
    }
    return 0;
}

namespace {

bool ends_sentence(std::span<const QuestionToken> tokens, std::size_t k) {
    return tokens[k].kind == TokenKind::Symbol && std::string_view(".;?!").contains(tokens[k].text);
}

// The first token of the sentence holding `at`.
std::size_t sentence_start(std::span<const QuestionToken> tokens, std::size_t at) {
    std::size_t first = std::min(at, tokens.size());
    while (first > 0 && !ends_sentence(tokens, first - 1))
        --first;
    return first;
}

// Whether the sentence from `first` opens with words that take a value back.
bool opens_taking_back(std::span<const QuestionToken> tokens, std::size_t first) {
    const QuestionToken& opening = tokens[first];
    bool opens = in_words(TAKING_BACK, opening);
    // "No, wait: 5.": a comma may part the phrase's words.
    std::size_t second = first + 1;
    if (second < tokens.size() && tokens[second].text == ",") ++second;
    for (const auto& [word, next] : TAKING_BACK_PAIRS)
        opens = opens || (opening.lower == word && second < tokens.size() && tokens[second].lower == next);
    // "I mean it": what the phrase means is what was said, which it holds to,
    // unless the sentence goes on to the value it means ("I mean it, demand
    // 1300").
    if (!opens || second + 1 >= tokens.size() || !tokens[second].lower.starts_with("mean") ||
        tokens[second + 1].lower != "it")
        return opens;
    for (std::size_t k = second + 2; k < tokens.size() && !ends_sentence(tokens, k); ++k)
        if (tokens[k].kind == TokenKind::Number) return true;
    return false;
}

// Whether the sentence from `first` tells a case of its own ("what if", "for
// the second plant") or asks something: then it takes nothing back.
bool tells_other_case(std::span<const QuestionToken> tokens, std::size_t first) {
    std::size_t close = first;
    for (; close < tokens.size() && !ends_sentence(tokens, close); ++close)
        if (in_words(OTHER_CASE_WORDS, tokens[close])) return true;
    return close < tokens.size() && tokens[close].text == "?";
}

// Whether the words of the sentence from `first` around a clause opened by
// "now that" only ask ("what", "would"), before the clause or after it ("Now
// that the arrival rate is 3, what is L?"), and set no other case ("What if,
// now that ...").
bool asks_around_now_that(std::span<const QuestionToken> tokens, std::size_t first) {
    for (std::size_t c = first; c < tokens.size() && !ends_sentence(tokens, c); ++c)
        if (in_words(OTHER_CASE_WORDS, tokens[c]) && !word_is(tokens[c], "what") &&
            !word_is(tokens[c], "would") && !word_is(tokens[c], "could"))
            return false;
    return true;
}

}  // namespace

namespace {

// Lower-cased: words that may stand between "now" and the value it says a
// quantity is ("is now 7", "has now risen to 7", "now the holding cost is 7",
// "now stands at 7").
constexpr std::array<std::string_view, 22> LINKING_WORDS = {
    "is",   "are",  "was",  "were",      "has",       "have",    "been",    "be",      "risen", "rose",
    "gone", "went", "up",   "increased", "decreased", "dropped", "fallen",  "changed", "to",    "at",
    "stands", "sits"};

// Lower-cased: words that say what a quantity is, after which the words
// before the value are its name ("now the holding cost is 7").
constexpr std::array<std::string_view, 6> BEING_WORDS = {"is", "are", "was", "were", "be", "been"};

// Lower-cased: the auxiliary of a change told in its perfect ("now that the
// arrival rate has risen to 3"): the words before it are the quantity's name.
constexpr std::array<std::string_view, 2> HAVING_WORDS = {"has", "have"};

// Whether the sentence from `first` says what the value at `at` is now:
// "now" with nothing between it and the value but linking words ("is now 7",
// "now the holding cost is 7"), or right after the value and its unit ("is 7
// now"), in a sentence telling no time to come ("will be 1500"). "The plant
// now runs 2 shifts", "demand is now split over 2 warehouses" say no value is
// now another.
bool says_now(std::span<const QuestionToken> tokens, std::size_t first, std::size_t at) {
    std::size_t end = first;
    while (end < tokens.size() && !ends_sentence(tokens, end))
        ++end;
    // "The lot size is now seven.": a value in words says it as well.
    std::size_t number = std::max(at, first);
    while (number < end && tokens[number].kind != TokenKind::Number && !is_number_word(tokens[number]))
        ++number;
    if (number >= end) return false;
    std::optional<std::size_t> now;
    for (std::size_t k = first; k < end; ++k) {
        if (word_is(tokens[k], "will") || word_is(tokens[k], "next") || word_is(tokens[k], "later"))
            return false;
        if (word_is(tokens[k], "now") && (!now || k < number)) now = k;
    }
    if (!now) return false;
    const auto unit_word = [&](const QuestionToken& token) {
        return word_is(token, "per") || (token.kind == TokenKind::Word &&
                                         (!time_basis(token.lower).empty() || is_count_or_currency(token.lower)));
    };
    if (*now > number) {
        for (std::size_t k = number + 1; k < *now; ++k)
            if (!unit_word(tokens[k])) return false;
        return true;
    }
    std::size_t from = *now + 1;
    for (std::size_t k = from; k < number; ++k)
        if (in_words(BEING_WORDS, tokens[k]) || in_words(HAVING_WORDS, tokens[k]) || tokens[k].text == "=")
            from = k + 1;
    for (std::size_t k = from; k < number; ++k)
        if (!in_words(LINKING_WORDS, tokens[k]) && !(tokens[k].kind == TokenKind::Symbol &&
                                                     std::string_view("=:$€£").contains(tokens[k].text)))
            return false;
    return true;
}

// Whether the time word or month at `k` is set by a word before it in the
// sentence from `first` ("over the years", "earlier this year", "in the first
// quarter", "in May"), with nothing between but words that pick which time
// ("the", "last"): "per year", "annual", "demand in units per year" name a
// quantity's time basis, "lead time in days" its unit, "number in system may
// have changed" no time at all.
bool sets_a_time(std::span<const QuestionToken> tokens, std::size_t first, std::size_t k) {
    if (tokens[k].kind != TokenKind::Word) return false;
    const bool month = in_words(MONTHS, tokens[k]);
    if (!month && time_basis(tokens[k].lower).empty()) return false;
    for (std::size_t b = k; b > first && b + 3 > k; --b) {
        const QuestionToken& before = tokens[b - 1];
        if (in_words(TIME_SETTING, before))
            // "in days", "within hours": a bare unit after "in" is what a
            // value is counted in.
            return month || b < k || !(word_is(before, "in") || word_is(before, "within") ||
                                       word_is(before, "across"));
        if (!in_words(PICKING_A_TIME, before)) return false;
    }
    return false;
}

// Whether "and" or "or" at `k` joins changes of opposite directions ("went
// up and down", "rose or fell").
bool both_ways(std::span<const QuestionToken> tokens, std::size_t k) {
    if (k == 0 || k + 1 >= tokens.size() || !(word_is(tokens[k], "and") || word_is(tokens[k], "or")))
        return false;
    const QuestionToken& before = tokens[k - 1];
    const QuestionToken& after = tokens[k + 1];
    return (in_words(RISING, before) && in_words(FALLING, after)) ||
           (in_words(FALLING, before) && in_words(RISING, after));
}

}  // namespace

std::size_t first_sentence_end(std::span<const QuestionToken> tokens) {
    std::size_t end = 0;
    while (end < tokens.size() && !ends_sentence(tokens, end))
        ++end;
    return end;
}

bool sentence_takes_back(std::span<const QuestionToken> tokens, std::size_t at) {
    const std::size_t first = sentence_start(tokens, at);
    // A correction is no first sentence: there is nothing before it to take back.
    if (first == 0 || first >= tokens.size()) return false;
    // "The holding cost is now 7.": a later sentence saying what a value is
    // now restates it as one opening with "Update:" does.
    if (!opens_taking_back(tokens, first) && !says_now(tokens, first, at)) return false;
    // "What is L now that the arrival rate is 3?": a clause opened by "now
    // that" states what now is, whatever the rest of the sentence asks.
    // The words around it may ask ("what", "would"), before the clause or
    // after it ("Now that the arrival rate is 3, what is L?"), but not set
    // another case ("What if, now that ...").
    for (std::size_t k = first; k + 1 < at; ++k)
        if (word_is(tokens[k], "now") && word_is(tokens[k + 1], "that")) return asks_around_now_that(tokens, first);
    return !tells_other_case(tokens, first);
}

bool sentence_opens_taking_back(std::span<const QuestionToken> tokens, std::size_t at) {
    const std::size_t first = sentence_start(tokens, at);
    return first > 0 && first < tokens.size() && opens_taking_back(tokens, first) && sentence_takes_back(tokens, at);
}

bool sentence_tells_other_case(std::span<const QuestionToken> tokens, std::size_t at) {
    const std::size_t first = sentence_start(tokens, at);
    if (first >= tokens.size()) return false;
    // "What is it now that demand is 51?" only asks: around a clause saying
    // what now is, "what", "would" and "could" set no case of their own;
    // elsewhere they do ("P.S. How would it change with demand = 1440?").
    for (std::size_t k = first; k + 1 < tokens.size() && !ends_sentence(tokens, k); ++k)
        if (word_is(tokens[k], "now") && word_is(tokens[k + 1], "that")) return !asks_around_now_that(tokens, first);
    for (std::size_t k = first; k < tokens.size() && !ends_sentence(tokens, k); ++k)
        if (in_words(OTHER_CASE_WORDS, tokens[k])) return true;
    return false;
}

std::optional<std::pair<std::size_t, std::size_t>> now_that_clause(std::span<const QuestionToken> tokens,
                                                                    std::size_t at) {
    std::optional<std::size_t> opens;
    for (std::size_t k = sentence_start(tokens, at); k + 1 < at; ++k)
        if (word_is(tokens[k], "now") && word_is(tokens[k + 1], "that")) opens = k + 2;
    if (!opens) return std::nullopt;
    std::size_t end = at;
    while (end < tokens.size() && !ends_sentence(tokens, end) && tokens[end].text != ",")
        ++end;
    return std::pair{*opens, end};
}

std::optional<std::pair<std::size_t, std::size_t>> now_restates(std::span<const QuestionToken> tokens,
                                                                 std::size_t at) {
    const std::size_t first = sentence_start(tokens, at);
    if (first == 0 || first >= tokens.size()) return std::nullopt;
    // "What is the availability now that repairs take 9 hours?": the clause
    // says what now is whatever the sentence around it asks, as long as it
    // sets no other case.
    if (const auto clause = now_that_clause(tokens, at)) {
        if (!asks_around_now_that(tokens, first)) return std::nullopt;
        for (std::size_t k = clause->first; k < clause->second; ++k)
            if ((k != at && is_value_token(tokens[k])) || word_is(tokens[k], "will") ||
                word_is(tokens[k], "next") || word_is(tokens[k], "later"))
                return std::nullopt;
        return std::pair{clause->first, at};
    }
    if (tells_other_case(tokens, first)) return std::nullopt;
    // "We now repair in 10 hours and fail every 500 hours.": each clause
    // says what one quantity now is, by the words it opens with where "now"
    // stands in an earlier one.
    const auto parts_clauses = [&](std::size_t k) {
        return word_is(tokens[k], "and") ||
               (tokens[k].text == "," && k + 1 < tokens.size() && tokens[k + 1].spaced);
    };
    std::size_t clause = first;
    std::size_t clause_end = at;
    std::size_t end = first;
    for (; end < tokens.size() && !ends_sentence(tokens, end); ++end)
        if (parts_clauses(end) && end < at) clause = end + 1;
    while (clause_end < end && !parts_clauses(clause_end))
        ++clause_end;
    std::optional<std::size_t> now;
    for (std::size_t k = first; k < end; ++k) {
        if (k != at && k >= clause && k < clause_end && is_value_token(tokens[k])) return std::nullopt;
        if (word_is(tokens[k], "will") || word_is(tokens[k], "next") || word_is(tokens[k], "later"))
            return std::nullopt;
        if (k < at && word_is(tokens[k], "now")) now = k;
    }
    if (!now) return std::nullopt;
    return std::pair{std::max(*now + 1, clause), at};
}

namespace {

// Whether "planned" at `k` is part of a quantity's name ("the planned
// production time went up"): written before a noun of it, it says which
// quantity, not that the change is to come ("as planned", "is planned for
// May", "we planned to add a server").
bool names_planned_quantity(std::span<const QuestionToken> tokens, std::size_t k) {
    return word_is(tokens[k], "planned") && k + 1 < tokens.size() &&
           tokens[k + 1].kind == TokenKind::Word && !is_stop_word(tokens[k + 1].lower) &&
           !in_words(DATING_WORDS, tokens[k + 1]) && !in_words(CHANGING_VERBS, tokens[k + 1]) &&
           !in_words(MONTHS, tokens[k + 1]);
}

// Whether the value at `k` is what a change of the sentence from `first`
// came to or came by ("rose to 1500", "was cut by 2 hours", "is up 20%",
// "went from 1200 to 1500"): it tells the value written before is no longer
// the one that holds, whatever the new one is.
bool value_of_change(std::span<const QuestionToken> tokens, std::size_t first, std::size_t k) {
    while (k > first) {
        const QuestionToken& before = tokens[--k];
        if (is_value_token(before) || word_is(before, "to") || word_is(before, "by") ||
            word_is(before, "from") ||
            (before.kind == TokenKind::Symbol && std::string_view("$€£").contains(before.text)))
            continue;
        return in_words(CHANGING_VERBS, before) || in_words(RISING, before) || in_words(FALLING, before);
    }
    return false;
}

// Lower-cased: the dating words that only say a value is the one written
// ("the MTTR given", "the reported demand").
constexpr std::array<std::string_view, 4> AS_WRITTEN = {"given", "stated", "reported", "quoted"};

// Whether the sentence from `first` tells its change in the perfect ("has
// changed", "have gone up"): the value as written no longer holds now, where
// one told in the past ("the reported demand was reduced for returns") is
// the history of the value written.
bool tells_change_in_perfect(std::span<const QuestionToken> tokens, std::size_t first) {
    for (std::size_t k = first; k + 1 < tokens.size() && !ends_sentence(tokens, k); ++k)
        if (in_words(HAVING_WORDS, tokens[k]) && in_words(CHANGING_VERBS, tokens[k + 1])) return true;
    return false;
}

// Whether the word at `k` says the value written no longer holds: a word
// of being wrong ("wrong", "outdated"), or one of holding right after a
// denying word ("no longer right", "not correct", "isn't valid").
// The token opening one of `phrases` whose last word is the word at `k`.
template <std::size_t N>
std::optional<std::size_t> phrase_ending_at(std::span<const QuestionToken> tokens, std::size_t first, std::size_t k,
                                            const std::array<std::array<std::string_view, 3>, N>& phrases) {
    for (const auto& phrase : phrases) {
        if (k + 1 < first + phrase.size()) continue;
        const std::size_t opens = k + 1 - phrase.size();
        bool whole = true;
        for (std::size_t w = 0; w < phrase.size() && whole; ++w)
            whole = tokens[opens + w].kind == TokenKind::Word && tokens[opens + w].lower == phrase[w];
        if (whole) return opens;
    }
    return std::nullopt;
}

// Whether the sentence from `first` opens by bidding a value be dropped
// ("Forget the ordering cost.", "Please ignore the setup cost.").
bool opens_discarding(std::span<const QuestionToken> tokens, std::size_t first) {
    if (first < tokens.size() && word_is(tokens[first], "please")) ++first;
    return first < tokens.size() && in_words(DISCARDING, tokens[first]);
}

// Whether the value at `k` is the one written before, named again to say
// it no longer holds ("The ordering cost of 100 is wrong.", "The MTTR = 12
// given is wrong."): right after its name's "of" or "=".
bool names_the_value_written(std::span<const QuestionToken> tokens, std::size_t first, std::size_t k) {
    while (k > first && tokens[k - 1].kind == TokenKind::Symbol && std::string_view("$€£").contains(tokens[k - 1].text))
        --k;
    return k > first + 1 && (word_is(tokens[k - 1], "of") || tokens[k - 1].text == "=") &&
           tokens[k - 2].kind == TokenKind::Word;
}

bool says_no_longer_holds(std::span<const QuestionToken> tokens, std::size_t first, std::size_t k) {
    if (in_words(WRONG_WORDS, tokens[k]) || phrase_ending_at(tokens, first, k, WRONG_PHRASES)) return true;
    const std::optional<std::size_t> holding_phrase = phrase_ending_at(tokens, first, k, HOLDING_PHRASES);
    if (!in_words(HOLDING_WORDS, tokens[k]) && !holding_phrase) return false;
    // The denial is written before the phrase's first word.
    k = holding_phrase.value_or(k);
    for (std::size_t b = k; b > first && b + 3 > k; --b)
        if (tokens[b - 1].kind == TokenKind::Word &&
            std::ranges::find(DENYING_WORDS, without_apostrophes(tokens[b - 1].lower)) != DENYING_WORDS.end())
            return true;
    return false;
}

}  // namespace

bool sentence_changes_value(std::span<const QuestionToken> tokens, std::size_t at) {
    const std::size_t first = sentence_start(tokens, at);
    if (first == 0 || first >= tokens.size() || tells_other_case(tokens, first)) return false;
    bool changes = opens_taking_back(tokens, first) || opens_discarding(tokens, first);
    // "The ordering cost given is wrong.": the value as written, said to
    // hold no longer, is taken back as one told to have changed is.
    bool no_longer = tells_change_in_perfect(tokens, first);
    for (std::size_t k = first; k < tokens.size() && !ends_sentence(tokens, k) && !no_longer; ++k)
        no_longer = tokens[k].kind == TokenKind::Word && says_no_longer_holds(tokens, first, k);
    for (std::size_t k = first; k < tokens.size() && !ends_sentence(tokens, k); ++k) {
        if ((is_value_token(tokens[k]) && !value_of_change(tokens, first, k) &&
             !(no_longer && names_the_value_written(tokens, first, k))) ||
            (in_words(DATING_WORDS, tokens[k]) && !names_planned_quantity(tokens, k) &&
             !(no_longer && in_words(AS_WRITTEN, tokens[k]))) ||
            sets_a_time(tokens, first, k) || both_ways(tokens, k))
            return false;
        changes = changes || in_words(CHANGING_VERBS, tokens[k]) || is_value_token(tokens[k]) ||
                  says_no_longer_holds(tokens, first, k);
    }
    return changes;
}

bool sentence_supposes(std::span<const QuestionToken> tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 6> SUPPOSING = {"if",      "suppose", "supposing",
                                                                  "imagine", "would",   "scenario"};
    const std::size_t first = sentence_start(tokens, at);
    if (first == 0 || first >= tokens.size() || !sentence_tells_other_case(tokens, at)) return false;
    for (std::size_t k = first; k < tokens.size() && !ends_sentence(tokens, k); ++k)
        if (in_words(SUPPOSING, tokens[k])) return true;
    return false;
}

bool asks_under_condition(std::span<const QuestionToken> tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 8> SUPPOSING_ELSE = {
        "suppose", "supposing", "imagine", "would", "scenario", "were", "had", "instead"};
    static constexpr std::array<std::string_view, 7> NOT_ASKED = {"what", "and", "but", "so", "even", "only", "as"};
    const std::size_t first = sentence_start(tokens, at);
    std::size_t condition = tokens.size();
    std::size_t k = first;
    for (; k < tokens.size() && !ends_sentence(tokens, k); ++k) {
        if (in_words(SUPPOSING_ELSE, tokens[k])) return false;
        if (!word_is(tokens[k], "if") || condition != tokens.size()) continue;
        if (k == first || k > at || tokens[k - 1].kind != TokenKind::Word || in_words(NOT_ASKED, tokens[k - 1]))
            return false;
        condition = k;
    }
    return condition < at && k < tokens.size() && tokens[k].text == "?";
}

namespace {

// "ago", "previously", or "last"/"past" before a time ("last year"), also
// where the time owns what follows ("last year's demand").
bool dates_past_at(std::span<const QuestionToken> tokens, std::size_t k) {
    const auto time_word = [](std::string_view lower) {
        if (lower.ends_with("'s")) lower.remove_suffix(2);
        return !time_basis(lower).empty();
    };
    const bool time_after = k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
                            (time_word(tokens[k + 1].lower) || in_words(MONTHS, tokens[k + 1]));
    // "Before the renovation, ...": opening its sentence, "before" sets
    // what follows at a time gone by.
    const bool opens_before = word_is(tokens[k], "before") && (k == 0 || ends_sentence(tokens, k - 1)) &&
                              k + 1 < tokens.size() && in_words(DETERMINERS, tokens[k + 1]);
    return in_words(PAST_DATING, tokens[k]) || (in_words(PAST_PICKING, tokens[k]) && time_after) || opens_before;
}

}  // namespace

bool sentence_dates_past(std::span<const QuestionToken> tokens, std::size_t at, bool opening) {
    const std::size_t first = sentence_start(tokens, at);
    if ((first == 0 && !opening) || first >= tokens.size()) return false;
    bool dated = false;
    for (std::size_t k = first; k < tokens.size() && !ends_sentence(tokens, k); ++k) {
        if (word_is(tokens[k], "now")) return false;
        dated = dated || dates_past_at(tokens, k);
    }
    return dated;
}

bool words_date_past(std::span<const QuestionToken> tokens, std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end && k < tokens.size(); ++k)
        if (dates_past_at(tokens, k)) return true;
    return false;
}

bool tells_change_of_no_value(std::span<const QuestionToken> tokens, std::size_t at) {
    const std::size_t first = sentence_start(tokens, at);
    // A change is told of a value written before it: the first sentence
    // ("Three-stage shop (cut, weld, paint).") tells none.
    if (first == 0 || first >= tokens.size()) return false;
    bool changing = false;
    std::size_t k = first;
    for (; k < tokens.size() && !ends_sentence(tokens, k); ++k) {
        if (is_value_token(tokens[k])) return false;
        changing = changing || in_words(CHANGING_VERBS, tokens[k]);
    }
    const bool asks = k < tokens.size() && tokens[k].text == "?";
    return changing && !asks && !sentence_changes_value(tokens, first);
}

std::vector<std::pair<std::size_t, std::size_t>> clauses_telling_change(
    std::span<const QuestionToken> tokens, std::size_t at) {
    std::vector<std::pair<std::size_t, std::size_t>> clauses;
    const std::size_t first = sentence_start(tokens, at);
    if (!sentence_changes_value(tokens, first)) return clauses;
    const bool opens = opens_taking_back(tokens, first) || opens_discarding(tokens, first);
    std::size_t from = first;
    bool changes = false;
    bool denied = false;
    for (std::size_t k = first;; ++k) {
        const bool stop = k >= tokens.size() || ends_sentence(tokens, k);
        if (stop || tokens[k].text == "," || word_is(tokens[k], "but") || word_is(tokens[k], "and")) {
            if ((changes || opens) && !denied && k > from) clauses.emplace_back(from, k);
            if (stop) break;
            from = k + 1;
            changes = denied = false;
            continue;
        }
        if (is_value_token(tokens[k])) changes = true;
        if (tokens[k].kind != TokenKind::Word) continue;
        // "is no longer right": the denial is of the value, which it takes back.
        if (says_no_longer_holds(tokens, from, k)) {
            changes = true;
            denied = false;
            continue;
        }
        denied = denied || std::ranges::find(DENYING_WORDS, without_apostrophes(tokens[k].lower)) !=
                                 DENYING_WORDS.end();
        changes = changes || (in_words(CHANGING_VERBS, tokens[k]) &&
                              !(k > from && in_words(DETERMINERS, tokens[k - 1])));
    }
    return clauses;
}

bool sentence_only_takes_back(std::span<const QuestionToken> tokens, std::size_t at) {
    if (!sentence_takes_back(tokens, at)) return false;
    const auto ends_sentence = [&](std::size_t k) {
        return tokens[k].kind == TokenKind::Symbol && std::string_view(".;?!").contains(tokens[k].text);
    };
    std::size_t k = at;
    while (k > 0 && !ends_sentence(k - 1))
        --k;
    std::size_t values = 0;
    for (; k < tokens.size() && !ends_sentence(k); ++k) {
        const QuestionToken& token = tokens[k];
        // "Sorry, 6,000.", "Sorry, $7.": a grouping comma and a currency sign
        // are the value's writing, not words beside it.
        const bool groups = token.kind == TokenKind::Number && !token.spaced && k >= 2 &&
                            tokens[k - 1].text == "," && !tokens[k - 1].spaced &&
                            tokens[k - 2].kind == TokenKind::Number && token.text.size() == 3;
        const bool sign = token.kind == TokenKind::Symbol && k + 1 < tokens.size() &&
                          tokens[k + 1].kind == TokenKind::Number && !tokens[k + 1].spaced &&
                          std::string_view("$€£").contains(token.text);
        if (sign) continue;
        if (token.kind == TokenKind::Number) {
            if (!groups) ++values;
            // "Sorry, 6 per hour.": the value's unit is part of its writing.
            if (const std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), k))
                k += unit->used;
            continue;
        }
        // "6 per hour", "6 an hour", "6 customers per hour": what the value
        // counts and its time unit are its writing too.
        const auto per_time = [&](std::size_t w) {
            return w < tokens.size() &&
                   (word_is(tokens[w], "per") || word_is(tokens[w], "a") || word_is(tokens[w], "an") ||
                    (tokens[w].kind == TokenKind::Word && !time_basis(tokens[w].lower).empty()));
        };
        if (values > 0 && token.kind == TokenKind::Word &&
            (per_time(k) || is_count_or_currency(token.lower) ||
             (tokens[k - 1].kind == TokenKind::Number && per_time(k + 1))))
            continue;
        if ((token.kind == TokenKind::Symbol && token.text.size() == 1 &&
             CORRECTION_MARKS.find(token.text[0]) != std::string_view::npos) ||
            in_words(TAKING_BACK, token) || in_words(CORRECTION_WORDS, token))
            continue;
        const bool paired = std::ranges::any_of(TAKING_BACK_PAIRS, [&](const auto& pair) {
            return (word_is(token, pair.first) && k + 1 < tokens.size() &&
                    word_is(tokens[k + 1], pair.second)) ||
                   (word_is(token, pair.second) && k > 0 && word_is(tokens[k - 1], pair.first));
        });
        if (!paired) return false;
    }
    return values == 1;
}

std::vector<bool> repeated_by_changes(std::span<const QuestionToken> tokens) {
    std::vector<bool> repeated;
    std::size_t first = first_sentence_end(tokens);
    while (first < tokens.size()) {
        ++first;
        std::size_t end = first;
        bool changes = first < tokens.size() &&
                       (sentence_changes_value(tokens, first) || tells_change_of_no_value(tokens, first));
        for (; end < tokens.size() && !ends_sentence(tokens, end); ++end)
            changes = changes || (tokens[end].kind == TokenKind::Number &&
                                  (sentence_takes_back(tokens, end) || now_restates(tokens, end)));
        if (changes) {
            repeated.resize(tokens.size(), false);
            for (std::size_t k = first; k < end; ++k)
                repeated[k] = tokens[k].kind == TokenKind::Word &&
                              std::ranges::any_of(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(first),
                                                  [&](const QuestionToken& t) { return word_is(t, tokens[k].lower); });
        }
        first = end;
    }
    return repeated;
}

std::size_t correction_after(std::span<const QuestionToken> tokens, std::size_t end,
                             std::size_t at) {
    // The words of a correction at `k`: one word that takes back alone, or
    // a whole phrase that does.
    const auto taking_back = [&](std::size_t k) -> std::size_t {
        for (const auto& [word, next] : CORRECTION_PAIRS)
            if (k + 1 < end && word_is(tokens[k], word) && word_is(tokens[k + 1], next)) return 2;
        return in_words(CORRECTION_WORDS, tokens[k]) ? 1 : 0;
    };
    std::size_t k = at;
    if (k >= end || taking_back(k) == 0) return 0;
    // The value that takes this one's place follows the correction's words
    // and the marks between them ("or rather 0.7", "well, 0.7", "no, wait: 5").
    while (k < end && k < at + 6) {
        const QuestionToken& token = tokens[k];
        if (is_value_token(token)) return k - at + 1;
        if (const std::size_t words = taking_back(k)) {
            k += words;
            continue;
        }
        const bool mark = token.kind == TokenKind::Symbol && token.text.size() == 1 &&
                          CORRECTION_MARKS.find(token.text[0]) != std::string_view::npos;
        if (!mark) return 0;
        ++k;
    }
    return 0;
}

}  // namespace ko::ask
