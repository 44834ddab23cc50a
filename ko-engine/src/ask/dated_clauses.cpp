#include "ask/dated_clauses.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>

#include "ask/neighbour_words.h"
#include "ask/number_words.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

// Words setting a time at a year ("in 2025", "during 2024", "since 2019",
// "holding cost for 2026").
constexpr std::array<std::string_view, 5> SETTING_A_YEAR = {"in", "during", "since", "until", "for"};

// Whether a year is before the one the question is asked in: this year's
// values, and those planned for a later one, are the question's own.
bool before_this_year(double year) {
    static const int THIS_YEAR = static_cast<int>(
        std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()))
            .year());
    return year < THIS_YEAR;
}

// Adjectives dating what they qualify before the question's time; "last"
// and "past" date only before a time word ("last year"), which the
// sentence reader already tells, and "original" says which value a name is
// ("the original design capacity"), as "present" does.
constexpr std::array<std::string_view, 6> DATING_ADJECTIVES = {"previous", "prior", "former",
                                                               "outdated", "earlier", "old"};

// Words saying a value is written somewhere before ("as stated earlier",
// "given previously"): they date the writing, not the value.
constexpr std::array<std::string_view, 8> TELLING = {"stated", "said",  "mentioned", "given",
                                                     "noted",  "shown", "written",   "as"};

// Words setting a clause at the question's own time.
constexpr std::array<std::string_view, 4> NOW = {"now", "currently", "today", "presently"};

// Verbs telling a value in the past ("was", "had", "sold", "took"): a value
// told with one, undated, is of the question's own past. Other verbs in
// the past end in "-ed" and take an object ("carried an average inventory
// of 600,000"), which a name's adjective ("required output") does not.
constexpr std::array<std::string_view, 16> PAST_TELLING = {
    "was",   "were", "had",  "sold", "made", "held", "kept", "took",
    "bought", "paid", "spent", "ran", "saw",  "found", "came", "gave"};

// Words opening what a verb takes ("an", "the", "our").
constexpr std::array<std::string_view, 8> OBJECT_OPENING = {"a", "an", "the", "our", "its", "their", "some",
                                                            "about"};

// Words joining two clauses a value closes.
constexpr std::array<std::string_view, 4> JOINING = {"and", "but", "while", "whereas"};

bool word_among(const QuestionToken& token, const auto& table) {
    return token.kind == TokenKind::Word && in_table(table, token.lower);
}

// A number or a list, but no year a time is set by.
bool is_value(std::span<const QuestionToken> tokens, std::size_t k) {
    return tokens[k].kind == TokenKind::List || (tokens[k].kind == TokenKind::Number && !names_a_year(tokens, k));
}

bool is_mark(const QuestionToken& token, std::string_view text) {
    return token.kind == TokenKind::Symbol && token.text == text;
}

// "prior-year", "last-year", "previous-period": a dating word and a time
// joined by a hyphen into one word.
bool hyphened_dating(std::string_view lower) {
    const std::size_t dash = lower.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view head = lower.substr(0, dash);
    const std::string_view tail = lower.substr(dash + 1);
    return (head == "prior" || head == "previous" || head == "last" || head == "past") &&
           (!time_basis(tail).empty() || tail == "period");
}

// Whether the word at `k` dates its clause before the question's time.
bool dates_clause(std::span<const QuestionToken> tokens, std::size_t k) {
    const QuestionToken& token = tokens[k];
    // "The 2024 holding cost", "holding cost (2023)": a year of its own.
    if (token.kind == TokenKind::Number)
        return names_a_year(tokens, k) && !word_among(tokens[k - 1], SETTING_A_YEAR) &&
               before_this_year(token.value);
    if (token.kind != TokenKind::Word) return false;
    if (k > 0 && word_among(tokens[k - 1], TELLING)) return false;
    // "Since 2019, annual demand has been 1200": what holds since a year
    // holds now; the year is still no value.
    if (word_among(token, SETTING_A_YEAR))
        return token.lower != "since" && k + 1 < tokens.size() && names_a_year(tokens, k + 1) &&
               before_this_year(tokens[k + 1].value);
    return words_date_past(tokens, k, k + 1) || in_table(DATING_ADJECTIVES, token.lower) ||
           hyphened_dating(token.lower);
}

// Whether the word at `k` tells what its clause states in the past.
bool tells_in_past(std::span<const QuestionToken> tokens, std::size_t k) {
    const QuestionToken& token = tokens[k];
    if (token.kind != TokenKind::Word || k + 1 >= tokens.size()) return false;
    // "cost of goods sold = 860000": a name's last word, no verb.
    const QuestionToken& next = tokens[k + 1];
    if (is_mark(next, "=") || is_mark(next, ":")) return false;
    if (in_table(PAST_TELLING, token.lower)) return true;
    if (!token.lower.ends_with("ed")) return false;
    if (k > 0 && word_among(tokens[k - 1], OBJECT_OPENING)) return false;
    return word_among(next, OBJECT_OPENING) || next.kind == TokenKind::Number || is_currency_sign(next);
}

// Whether the word at `k`, right after a "," or "and", goes on telling of
// the subject before it in the past ("... last year and held an average
// inventory of 150000"): such a verb opens no clause of its own.
bool goes_on_telling(std::span<const QuestionToken> tokens, std::size_t k) {
    return k < tokens.size() && tells_in_past(tokens, k);
}

// "this year", "this month": the question's own time.
bool says_now(std::span<const QuestionToken> tokens, std::size_t k) {
    if (word_among(tokens[k], NOW)) return true;
    return tokens[k].kind == TokenKind::Word && tokens[k].lower == "this" && k + 1 < tokens.size() &&
           tokens[k + 1].kind == TokenKind::Word && !time_basis(tokens[k + 1].lower).empty();
}

struct Clause {
    std::size_t first = 0;
    std::size_t end = 0;
    bool holds_value = false;
    bool opens_with_value = false;
};

// The clauses of the sentence [first, end) at bracket depth 0, and each
// aside holding a value as a clause of its own.
std::vector<Clause> clauses_of(std::span<const QuestionToken> tokens, std::size_t first, std::size_t end,
                               std::vector<Clause>& asides) {
    std::vector<Clause> clauses;
    Clause current{first, first};
    std::size_t depth = 0;
    std::size_t aside_open = 0;
    bool aside_value = false;
    for (std::size_t k = first; k < end; ++k) {
        const QuestionToken& token = tokens[k];
        if (is_mark(token, "(") || is_mark(token, "[")) {
            if (depth++ == 0) {
                aside_open = k;
                aside_value = false;
            }
            continue;
        }
        if (depth > 0) {
            if (is_mark(token, ")") || is_mark(token, "]")) {
                if (--depth == 0 && aside_value) asides.push_back({aside_open + 1, k, true, false});
                continue;
            }
            aside_value = aside_value || is_value(tokens, k);
            continue;
        }
        const bool breaks = (is_mark(token, ",") || is_mark(token, ";") || word_among(token, JOINING)) &&
                            !goes_on_telling(tokens, k + 1);
        if (breaks && current.holds_value) {
            current.end = k;
            clauses.push_back(current);
            current = Clause{k + 1, k + 1};
            continue;
        }
        if (is_value(tokens, k)) {
            if (!current.holds_value) {
                bool words_before = false;
                for (std::size_t j = current.first; j < k && !words_before; ++j)
                    words_before = tokens[j].kind == TokenKind::Word;
                current.opens_with_value = !words_before;
            }
            current.holds_value = true;
        }
    }
    current.end = end;
    clauses.push_back(current);
    // A run of values ("48, 52, 50") goes on with the clause its first value
    // stands in; words holding no value close with the clause before them.
    std::vector<Clause> joined;
    for (const Clause& clause : clauses) {
        if (!joined.empty() && (clause.opens_with_value || !clause.holds_value)) {
            joined.back().end = clause.end;
            continue;
        }
        joined.push_back(clause);
    }
    return joined;
}

// Whether [first, end) holds a word of the question's own time, and the
// first word dating it before, outside the asides holding values.
struct ClauseTime {
    bool now = false;
    std::size_t dating = UNDATED;
    bool told_in_past = false;
};
ClauseTime clause_time(std::span<const QuestionToken> tokens, std::size_t first, std::size_t end) {
    ClauseTime time;
    std::size_t depth = 0;
    std::size_t aside_from = 0;
    for (std::size_t k = first; k < end; ++k) {
        if (is_mark(tokens[k], "(") || is_mark(tokens[k], "[")) {
            if (depth++ == 0) aside_from = k;
            continue;
        }
        if (is_mark(tokens[k], ")") || is_mark(tokens[k], "]")) {
            if (depth > 0) --depth;
            continue;
        }
        if (depth > 0) {
            // An aside holding a value is a clause of its own.
            bool holds_value = false;
            for (std::size_t j = aside_from + 1; j < end && !is_mark(tokens[j], ")") && !is_mark(tokens[j], "]"); ++j)
                holds_value = holds_value || is_value(tokens, j);
            if (holds_value) continue;
        }
        time.now = time.now || says_now(tokens, k);
        time.told_in_past = time.told_in_past || tells_in_past(tokens, k);
        if (time.dating == UNDATED && dates_clause(tokens, k)) time.dating = k;
    }
    return time;
}

// The word dating the heading of the sentence [first, end): the words
// before a colon a name follows ("Line 2 last week: design 5,000,
// effective 4,400", "Last year: demand = 1000, ..."), which date every
// clause after it. A colon a value follows closes a name ("demand last
// year: 1000"), and an aside qualifies a name ("demand (last year): 1000"):
// neither heads anything.
std::size_t heading_dating(std::span<const QuestionToken> tokens, std::size_t first, std::size_t end) {
    std::size_t depth = 0;
    std::size_t dated = UNDATED;
    for (std::size_t k = first; k < end; ++k) {
        if (tokens[k].kind == TokenKind::List || is_mark(tokens[k], "=")) return UNDATED;
        if (is_mark(tokens[k], "(") || is_mark(tokens[k], "[")) ++depth;
        if ((is_mark(tokens[k], ")") || is_mark(tokens[k], "]")) && depth > 0) --depth;
        if (depth == 0 && is_mark(tokens[k], ":"))
            return k + 1 < end && tokens[k + 1].kind == TokenKind::Word ? dated : UNDATED;
        if (depth == 0 && dated == UNDATED && dates_clause(tokens, k)) dated = k;
    }
    return UNDATED;
}

}  // namespace

bool names_a_year(std::span<const QuestionToken> tokens, std::size_t at) {
    const QuestionToken& token = tokens[at];
    if (token.kind != TokenKind::Number || token.text.size() != 4 || token.value < 1900.0 ||
        token.value > 2100.0 || token.value != static_cast<double>(static_cast<int>(token.value)))
        return false;
    if (at == 0) return false;
    // "holding cost (2023)": a year alone in an aside dates the name before.
    if (is_mark(tokens[at - 1], "(") && at + 1 < tokens.size() && is_mark(tokens[at + 1], ")")) return true;
    // "The 2024 holding cost": a year after an article qualifies the name
    // it opens, as "last year's" does.
    if ((word_among(tokens[at - 1], std::array<std::string_view, 3>{"the", "our", "its"})) && at + 1 < tokens.size() &&
        tokens[at + 1].kind == TokenKind::Word && !is_count_or_currency(tokens[at + 1].lower) &&
        time_basis(tokens[at + 1].lower).empty())
        return true;
    // "for the year 2026", "fiscal year 2025": the number the word "year"
    // names is that year; "per year 2000", "a year 2000" count per a year.
    const bool after_year =
        tokens[at - 1].lower == "year" &&
        !(at >= 2 && (tokens[at - 2].kind == TokenKind::Number || tokens[at - 2].text == "/" ||
                      word_among(tokens[at - 2], std::array<std::string_view, 5>{"per", "a", "an", "each", "every"})));
    // "1 in 2000" is a ratio.
    if (!after_year &&
        (!word_among(tokens[at - 1], SETTING_A_YEAR) || (at > 1 && tokens[at - 2].kind == TokenKind::Number)))
        return false;
    if (at + 1 >= tokens.size()) return true;
    const QuestionToken& next = tokens[at + 1];
    if (next.kind == TokenKind::Symbol) return next.text == "," || is_sentence_end(next);
    if (next.kind != TokenKind::Word) return false;
    return !is_count_or_currency(next.lower) && time_basis(next.lower).empty() &&
           time_unit_symbol_basis(next.text).empty();
}

bool words_date_clause(std::span<const QuestionToken> tokens, std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end && k < tokens.size(); ++k)
        if (dates_clause(tokens, k)) return true;
    return false;
}

std::vector<std::size_t> clause_datings(std::span<const QuestionToken> tokens) {
    // Most questions date nothing: they are read without a clause's look.
    if (!words_date_clause(tokens, 0, tokens.size())) return {};
    std::vector<std::size_t> dating(tokens.size(), UNDATED);
    bool told_in_past = false;
    bool undated_value = false;
    for (std::size_t first = 0; first < tokens.size();) {
        std::size_t end = first;
        while (end < tokens.size() && !is_sentence_end(tokens[end]))
            ++end;
        std::vector<Clause> asides;
        std::vector<Clause> clauses = clauses_of(tokens, first, end, asides);
        const std::size_t own_clauses = clauses.size();
        clauses.insert(clauses.end(), asides.begin(), asides.end());
        const std::size_t heading = heading_dating(tokens, first, end);
        for (const Clause& clause : clauses) {
            if (!clause.holds_value) continue;
            const bool aside = static_cast<std::size_t>(&clause - clauses.data()) >= own_clauses;
            ClauseTime time = clause_time(tokens, clause.first, clause.end);
            if (!aside && time.dating == UNDATED) time.dating = heading;
            const bool dated = time.dating != UNDATED && !time.now;
            if (!dated) {
                told_in_past = told_in_past || time.told_in_past;
                undated_value = undated_value || !aside;
                continue;
            }
            std::size_t depth = 0;
            for (std::size_t k = clause.first; k < clause.end; ++k) {
                if (!aside && (is_mark(tokens[k], "(") || is_mark(tokens[k], "["))) ++depth;
                if (!aside && (is_mark(tokens[k], ")") || is_mark(tokens[k], "]")) && depth > 0) --depth;
                if (depth == 0 && tokens[k].kind == TokenKind::Number && !names_a_year(tokens, k))
                    dating[k] = time.dating;
            }
        }
        first = end + 1;
    }
    // Values all of one earlier time are the question's own, told of then.
    if (told_in_past || !undated_value) return {};
    return dating;
}

bool told_as_observed(std::span<const QuestionToken> tokens, std::size_t at) {
    // Irregular verbs of what was seen or done; the rest end in "-ed".
    static constexpr std::array<std::string_view, 10> OBSERVING = {"took", "found", "sold", "made", "saw",
                                                                   "ran",  "bought", "paid", "spent", "held"};
    static constexpr std::array<std::string_view, 6> BEING = {"was", "were", "been", "is", "are", "be"};
    const auto closes = [&](std::size_t k) {
        return is_sentence_end(tokens[k]) || is_mark(tokens[k], ",") || is_mark(tokens[k], ";") ||
               is_mark(tokens[k], ":") || word_among(tokens[k], JOINING);
    };
    std::size_t first = at;
    while (first > 0 && !closes(first - 1))
        --first;
    std::size_t end = at + 1;
    while (end < tokens.size() && !closes(end))
        ++end;
    for (std::size_t k = first; k < end; ++k) {
        const QuestionToken& token = tokens[k];
        if (k == at || token.kind != TokenKind::Word) continue;
        if (!in_table(OBSERVING, token.lower) && (!token.lower.ends_with("ed") || token.lower.size() < 4))
            continue;
        // "were inspected", "recorded 21 defects", "500 units inspected,":
        // a verb after being, before what it took, or closing the clause;
        // "the estimated demand" and "cost of goods sold = ..." are names.
        const bool after_being = k > first && word_among(tokens[k - 1], BEING);
        const bool takes_object = k + 1 < end && (word_among(tokens[k + 1], OBJECT_OPENING) ||
                                                  tokens[k + 1].kind == TokenKind::Number ||
                                                  is_currency_sign(tokens[k + 1]));
        const bool closing = k + 1 == end && k > at;
        if (after_being || takes_object || closing) return true;
    }
    return false;
}

std::size_t clause_dating_at(const std::vector<std::size_t>& datings, std::size_t at) {
    return at < datings.size() ? datings[at] : UNDATED;
}

}  // namespace ko::ask
