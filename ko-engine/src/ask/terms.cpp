/*
 * Turns free text into the terms that questions and indexed texts are compared by. Text is split
 * into tokens, and each word is tested against the stop words and normalised through the Greek
 * names, the abbreviations and then the plural rules. The resulting terms are gathered into sets,
 * which make up the weighted fields. Matching is by exact bytes and nothing here lowers case, so
 * callers of the single-word functions pass lower-case words.
 */
#include "ask/terms.h"

#include <algorithm>
#include <utility>

#include "ask/question_tokens.h"
#include "unicode/utf8.h"

namespace ko::ask {

const std::array<std::string_view, 110> STOP_WORDS = {
    "a",       "an",      "the",     "of",     "in",      "on",      "at",       "to",
    "for",     "and",     "or",      "is",     "are",     "was",     "were",     "be",
    "been",    "by",      "with",    "from",   "as",      "that",    "this",     "these",
    "those",   "it",      "its",     "what",   "which",   "who",     "whom",     "find",
    "compute", "calculate", "determine", "given", "give", "using",   "use",      "how",
    "does",    "do",      "if",      "when",   "where",   "there",   "then",     "than",
    "into",    "per",     "has",     "have",   "had",     "will",    "would",    "can",
    "could",   "should",  "must",    "we",     "you",     "your",    "our",      "i",
    "me",      "my",      "they",    "their",  "he",      "she",     "his",      "her",
    "them",    "so",      "such",    "each",   "any",     "all",     "some",     "about",
    "after",   "before",  "over",    "under",  "between", "through", "during",  "out",
    "up",      "down",    "off",     "not",    "no",      "only",    "also",     "very",
    "just",    "please",  "evaluate", "obtain", "get",    "whats",   "what's",   "let",
    "suppose", "assume",  "consider", "value", "result",  "answer",
};

bool is_stop_word(std::string_view word) {
    // Built once on first use; its views point at the string literals of the list, which live as
    // long as the program.
    static const std::unordered_set<std::string_view> set(STOP_WORDS.begin(), STOP_WORDS.end());
    return set.contains(word);
}

namespace {

// Mu is listed twice because the Greek letter and the micro sign are different code points that
// look alike.
constexpr std::pair<std::string_view, std::string_view> GREEK_NAMES[] = {
    {"σ", "sigma"}, {"μ", "mu"},    {"µ", "mu"},    {"λ", "lambda"}, {"α", "alpha"}, {"β", "beta"},
    {"ρ", "rho"},   {"θ", "theta"}, {"ω", "omega"}, {"δ", "delta"},  {"Δ", "delta"}, {"π", "pi"},
};

std::string_view greek_name(std::string_view word) {
    for (const auto& [letter, name] : GREEK_NAMES)
        if (word == letter) return name;
    return {};
}

// "std dev", "stdev": the shortenings a spread is written with, read as
// the words its inputs are named by ("standard deviation", "sd").
std::string_view abbreviated_word(std::string_view word) {
    // "stdev" becomes the single term "sd", while "std dev" becomes the two terms "standard" and
    // "deviation".
    static constexpr std::pair<std::string_view, std::string_view> SHORTENED[] = {
        {"std", "standard"}, {"dev", "deviation"}, {"stdev", "sd"}, {"stddev", "sd"}, {"stdv", "sd"},
    };
    for (const auto& [written, whole] : SHORTENED)
        if (word == written) return whole;
    return {};
}

std::string plural_s(std::string_view word) {
    // The excluded endings are mostly not plurals: "process", "status" and "analysis" stay whole,
    // while "costs" gives "cost".
    if (word.ends_with('s') && !word.ends_with("ss") && !word.ends_with("us") &&
        !word.ends_with("is"))
        word.remove_suffix(1);
    return std::string(word);
}

}  // namespace

bool is_greek_letter_name(std::string_view word) {
    return std::ranges::any_of(GREEK_NAMES,
                               [&](const auto& letter) { return letter.second == word; });
}

std::string normalize_term(std::string_view word) {
    if (const std::string_view name = greek_name(word); !name.empty()) return std::string(name);
    // Must come before the length test, which would return the three-letter "std" and "dev"
    // unchanged.
    if (const std::string_view whole = abbreviated_word(word); !whole.empty()) return std::string(whole);
    // Without this the plural rule would turn it into "time" and the two words would meet as one
    // term.
    if (word == "times") return std::string(word);
    const std::size_t n = unicode::count_code_points(word);
    if (n <= 3) return std::string(word);
    // "queries" gives "query"; the four-letter "ties" falls through to the plural rule and gives
    // "tie".
    if (n >= 5 && word.ends_with("ies")) {
        word.remove_suffix(3);
        return std::string(word) + "y";
    }
    return plural_s(word);
}

std::vector<std::string> text_terms(std::string_view text) {
    std::vector<std::string> terms;
    for (const QuestionToken& token : tokenize_question(text)) {
        if (token.kind != TokenKind::Word) continue;
        std::string word = token.lower;
        // "what's" becomes "whats", which is also a stop word, and a possessive such as
        // "machine's" ends up as "machine".
        std::erase(word, '\'');
        std::string term = normalize_term(word);
        // Both forms are tested because either may be the listed one: "does" would pass as "doe",
        // and "values" is only caught as "value".
        if (!is_stop_word(word) && !is_stop_word(term)) terms.push_back(std::move(term));
        if (word.find('-') == std::string::npos) continue;
        std::size_t start = 0;
        // A hyphenated word yields its whole term first, then its pieces: "lead-time" adds
        // "lead-time", "lead" and "time". Leading, trailing or doubled hyphens give empty pieces,
        // which are skipped.
        while (start <= word.size()) {
            std::size_t end = word.find('-', start);
            if (end == std::string::npos) end = word.size();
            const std::string_view piece = std::string_view(word).substr(start, end - start);
            if (!piece.empty() && !is_stop_word(piece)) terms.push_back(normalize_term(piece));
            start = end + 1;
        }
    }
    return terms;
}

bool insert_term(TermSet& set, std::string term) {
    // The set reports whether it inserted the term, so the flag is inverted to report a duplicate.
    return !set.insert(std::move(term)).second;
}

void extend_terms(TermSet& set, std::vector<std::string> terms) {
    for (std::string& term : terms)
        insert_term(set, std::move(term));
}

void weighted_field(std::vector<WeightedField>& fields, const std::vector<std::string>& texts,
                    float weight) {
    WeightedField field{weight, {}};
    for (const std::string& text : texts)
        extend_terms(field.terms, text_terms(text));
    // The field is appended even when it has no terms, so a field's position depends only on the
    // order of calls.
    fields.push_back(std::move(field));
}

}  // namespace ko::ask
