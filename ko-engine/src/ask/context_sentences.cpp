#include "ask/context_sentences.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ask/dated_clauses.h"
#include "ask/neighbour_words.h"
#include "ask/number_words.h"
#include "ask/reader_index.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"
#include "unicode/char_properties.h"
#include "unicode/utf8.h"
#include "units/unit_reader.h"

namespace ko::ask {

namespace {

void add_text(TermSet& words, std::string_view text) { extend_terms(words, text_terms(text)); }

void add_symbol(TermSet& words, std::string_view symbol) {
    const std::string lower = unicode::to_lower(symbol);
    insert_term(words, lower);
    for (const std::string& piece : split_texts(lower, '_'))
        if (!piece.empty()) add_text(words, piece);
}

char32_t only_code_point(const QuestionToken& token) {
    if (token.kind != TokenKind::Symbol) return 0;
    const unicode::Decoded decoded = unicode::decode_utf8(token.text, 0);
    return decoded.valid && decoded.length == token.text.size() ? decoded.code_point : 0;
}

// A pictograph ("🙂", "☺", "✨") closes what it follows as "!" does.
bool is_pictograph(char32_t c) {
    return (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF);
}

// Marks other scripts close a sentence with: "。", "！", "？", "…". None is
// ever part of a number, so no space need follow them.
bool closes_in_other_script(const QuestionToken& token) {
    static constexpr std::u32string_view CLOSERS = U"\u3002\uFF61\uFF0E\uFF01\uFF1F\u2026\u203C\u2047\u2048\u2049";
    const char32_t c = only_code_point(token);
    return c != 0 && (CLOSERS.find(c) != std::u32string_view::npos || is_pictograph(c));
}

bool closes_sentence(const QuestionToken& token) {
    return is_sentence_end(token) || closes_in_other_script(token);
}

// Marks that write nothing of their own: they close, join or enclose words,
// in this script or another ("¡Hola!", "、", "«»").
bool is_plain_mark(const QuestionToken& token) {
    static constexpr std::u32string_view OTHER_MARKS =
        U"\u00A1\u00BF\u00AB\u00BB\u2039\u203A\u3001\u300C\u300D\u300E\u300F\uFF08\uFF09\uFF0C\uFF1A\uFF1B";
    if (token.kind != TokenKind::Symbol) return false;
    if (token.text.size() == 1)
        return std::string_view(".!;,:'\"()-").find(token.text[0]) != std::string_view::npos;
    const char32_t c = only_code_point(token);
    return c != 0 && (OTHER_MARKS.find(c) != std::u32string_view::npos || closes_in_other_script(token));
}

bool has_digit(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool has_only_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the word writes a value or asks ("two", "million", "sqrt 2",
// "what"). A function's name writes a value only where what it is applied
// to follows it ("floor(2.5)", "sqrt 2"); "the shop floor." applies nothing.
bool writes_value_or_asks(const QuestionTokens& tokens, std::size_t k) {
    const QuestionToken& token = tokens[k];
    const bool applied = k + 1 < tokens.size() &&
                         (tokens[k + 1].kind == TokenKind::Number || tokens[k + 1].kind == TokenKind::List ||
                          tokens[k + 1].text == "(" ||
                          (!tokens[k + 1].spaced && tokens[k + 1].kind != TokenKind::Symbol));
    if (has_digit(token.text) || is_number_word(token) || is_scale_word(token) ||
        is_sign_word(token) || (is_function_name(token) && applied))
        return true;
    // "what's" asks as "what" does.
    const std::string opening = token.lower.substr(0, token.lower.find('\''));
    return in_table(QUESTION_WORDS, without_apostrophes(token.lower)) ||
           in_table(QUESTION_WORDS, opening);
}

// Whether one of `words` holds the word, as written or as a term, or one of
// the pieces of a hyphenated word.
bool among(const QuestionToken& token, const TermSet& words) {
    const std::string whole = without_apostrophes(token.lower);
    if (words.contains(token.lower) || words.contains(whole)) return true;
    std::vector<std::string> pieces = split_texts(whole, '-');
    if (pieces.size() > 1) pieces.push_back(whole);
    return std::ranges::any_of(pieces, [&](const std::string& piece) {
        return !piece.empty() && !is_stop_word(piece) &&
               (words.contains(piece) || words.contains(normalize_term(piece)));
    });
}

// Whether the word is a unit, a time word or a count or currency word a
// value is read with ("hours", "weekly", "units", "dollars", "kg").
bool measures(const QuestionToken& token) {
    const std::string whole = without_apostrophes(token.lower);
    return !time_basis(whole).empty() || is_count_or_currency(whole) ||
           units::parse_unit(token.text).has_value();
}

// Whether a unit or time word is written as the unit of the question's
// values: after a word that counts by it, a "/" or an aside's bracket ("in
// minutes", "per hour", "an hour", "each week", "(hours)"). "Have a good day.", "all week", "for your time"
// and "the quarterly review" tell the writer's own time; "weekly demand"
// names its quantity, which says what it is.
bool measures_values(const QuestionTokens& tokens, std::size_t k) {
    static constexpr std::array<std::string_view, 6> COUNTING = {"in", "per", "a", "an", "each", "every"};
    return measures(tokens[k]) && k > 0 &&
           (tokens[k - 1].text == "/" || tokens[k - 1].text == "(" ||
            std::ranges::find(COUNTING, tokens[k - 1].lower) != COUNTING.end());
}

// "Hope you can help with this one.", "Have a good one.": "one" closing its
// sentence after a word that points at a thing, not after a verb or a
// preposition, is that thing, no value.
bool stands_for_a_thing(const QuestionTokens& tokens, std::size_t first, std::size_t k) {
    if (tokens[k].lower != "one" || k == first || tokens[k - 1].kind != TokenKind::Word) return false;
    if (k + 1 < tokens.size() && !closes_sentence(tokens[k + 1])) return false;
    static constexpr std::array<std::string_view, 8> POINTING = {"this", "that", "the", "a",
                                                                 "another", "any", "which", "every"};
    const std::string before = without_apostrophes(tokens[k - 1].lower);
    return std::ranges::find(POINTING, before) != POINTING.end() || !is_stop_word(before);
}

// The words that make what follows the writer's or the reader's own.
constexpr std::array<std::string_view, 6> POSSESSIVES = {"my", "your", "our", "their", "his", "her"};

// "Thanks for your time.", "our service": a word after a possessive is the
// writer's or the reader's own thing, not a quantity of the model's.
// So is the second word of a noun a possessive opens ("our
// service level", "my supply chain"); a longer run may hold the verb
// ("Our plant allows shortages.").
bool owned_by_writer(const QuestionTokens& tokens, std::size_t first, std::size_t k) {
    for (std::size_t j = k; j > first && j + 2 > k;) {
        const QuestionToken& before = tokens[--j];
        if (std::ranges::find(POSSESSIVES, before.lower) != POSSESSIVES.end()) return true;
        if (before.kind != TokenKind::Word || is_stop_word(without_apostrophes(before.lower))) return false;
    }
    return false;
}

// Whether the word at `k` closes a phrase a preposition opens, only its
// article, a pointing or possessive word and other nouns between ("on this
// line", "on the packaging line", "from the shop floor").
bool in_phrase_of_place(const QuestionTokens& tokens, std::size_t first, std::size_t k) {
    static constexpr std::array<std::string_view, 9> PREPOSITIONS = {"on", "in", "at", "from", "of",
                                                                     "for", "about", "to", "with"};
    static constexpr std::array<std::string_view, 12> DETERMINERS = {
        "the", "a", "an", "this", "that", "these", "those", "my", "your", "our", "their", "his"};
    for (std::size_t j = k; j > first;) {
        const QuestionToken& word = tokens[--j];
        if (word.kind != TokenKind::Word) return false;
        if (std::ranges::find(PREPOSITIONS, word.lower) != PREPOSITIONS.end()) return j + 1 < k;
        const bool determiner = std::ranges::find(DETERMINERS, word.lower) != DETERMINERS.end();
        if (!determiner && is_stop_word(without_apostrophes(word.lower))) return false;
        if (!determiner && j + 1 < k && tokens[j + 1].kind == TokenKind::Word &&
            std::ranges::find(DETERMINERS, tokens[j + 1].lower) != DETERMINERS.end())
            return false;
    }
    return false;
}

// Whether the sentence goes on after its subject at `k` only to say when or
// where that subject is: a verb of being and a time the writer dates ("The
// review is next week.", "The audit was last month.") or a place of the
// writer's own ("The line is in our Ohio plant."). A condition a capability
// is told apart by says what its subject is or does ("The queue has finite
// capacity.", "The process drifts."); a date or a place of the writer's
// says neither.
bool says_only_when_or_where(const QuestionTokens& tokens, std::size_t k) {
    static constexpr std::array<std::string_view, 6> BEING = {"is", "are", "was", "were", "will", "be"};
    static constexpr std::array<std::string_view, 5> DATING = {"next", "last", "this", "previous", "past"};
    static constexpr std::array<std::string_view, 4> PLACING = {"in", "at", "on", "from"};
    const auto word = [&](std::size_t at, const auto& table) {
        return at < tokens.size() && tokens[at].kind == TokenKind::Word &&
               std::ranges::find(table, tokens[at].lower) != table.end();
    };
    std::size_t at = k + 1;
    if (!word(at, BEING)) return false;
    while (word(at, BEING))
        ++at;
    const auto closes_at = [&](std::size_t end) { return end == tokens.size() || closes_sentence(tokens[end]); };
    if (word(at, DATING) && at + 1 < tokens.size() && !time_basis(tokens[at + 1].lower).empty())
        return closes_at(at + 2);
    if (!word(at, PLACING) || !word(at + 1, POSSESSIVES)) return false;
    for (at += 2; at < tokens.size() && tokens[at].kind == TokenKind::Word; ++at)
        if (is_stop_word(without_apostrophes(tokens[at].lower))) return false;
    return at > k + 4 && closes_at(at);
}

// Whether a word of a capability's name names it in a sentence that states no
// value: a name of one word ("EOQ", "kanban") or a choice's value wherever
// it stands but after a possessive ("for your time"); another word of a
// name where it opens the sentence after an article at most, an aside or a
// heading ("Limits pls.", "The process drifts.", "(exponential)", "Reorder
// point:"), as a whole name opening its sentence states, or, but for a word
// of an input's name or a time word, where it closes the sentence as what
// its subject is ("Arrivals are Poisson."). Elsewhere it is a word anyone
// writes: "Thanks a lot.", "This is for the safety committee.", "a
// practice problem", "my supply chain class".
bool names_capability(const QuestionTokens& tokens, std::size_t first, std::size_t k, bool heading,
                      const NamingWords& naming) {
    const QuestionToken& token = tokens[k];
    if (owned_by_writer(tokens, first, k)) return false;
    if (among(token, naming.standalone)) return true;
    if (says_only_when_or_where(tokens, k)) return false;
    const bool opens = std::all_of(
        tokens.begin() + static_cast<std::ptrdiff_t>(first), tokens.begin() + static_cast<std::ptrdiff_t>(k),
        [](const QuestionToken& t) {
            return t.kind != TokenKind::Word || t.lower == "the" || t.lower == "a" || t.lower == "an";
        });
    if (!among(token, naming.capabilities)) return false;
    // "Arrivals are Poisson.": what the sentence says its subject is; a
    // phrase a preposition opens says where ("on the packaging line", "on
    // this line").
    const bool said_of_subject = (k + 1 == tokens.size() || closes_sentence(tokens[k + 1])) &&
                                 !among(token, naming.input_words) && !measures(token) &&
                                 !in_phrase_of_place(tokens, first, k);
    return heading || opens || said_of_subject;
}

// Whether the heading opening at `first` writes, besides the number at `k`,
// another number right after a word an input is called by.
bool states_another(const QuestionTokens& tokens, std::size_t first, std::size_t k,
                    const NamingWords& naming) {
    for (std::size_t at = first + 1; at < tokens.size() && tokens[at].text != ":"; ++at)
        if (at != k && tokens[at].kind == TokenKind::Number &&
            tokens[at - 1].kind == TokenKind::Word && among(tokens[at - 1], naming.input_words))
            return true;
    return false;
}

// A number that ranks ("my 2nd assignment") or, in a heading, numbers the
// word before it ("Problem 4:", "Chapter 12 problem 3:") counts no quantity;
// nor does one closing a sentence that labels the part of a text the
// question comes from ("a practice problem from chapter 12.", "in section
// 3."): a whole number right after a word of no quantity that a preposition
// opens ("is now 5." states a value).
bool counts_nothing(const QuestionTokens& tokens, std::size_t first, std::size_t k,
                    bool heading, const NamingWords& naming) {
    if (tokens[k].kind != TokenKind::Number) return false;
    if (k + 1 < tokens.size() && is_ordinal_suffix(tokens, k + 1)) return true;
    const bool numbers_word = k > first && tokens[k - 1].kind == TokenKind::Word &&
                              tokens[k].spaced && !is_stop_word(without_apostrophes(tokens[k - 1].lower));
    const QuestionToken& word = tokens[k - 1];
    // "usl 10.5 lsl 9.5 mean 10.1 sd 0.12: cpk?": a number after a word an
    // input is called by, followed by another such, is a value, not the
    // heading's own number ("Line 4:").
    if (heading) return numbers_word && !(among(word, naming.input_words) && states_another(tokens, first, k, naming));
    static constexpr std::array<std::string_view, 5> FROM_A_TEXT = {"from", "in", "on", "of", "see"};
    return numbers_word && !among(word, naming.capabilities) && !among(word, naming.quantities) &&
           !among(word, naming.input_words) && k >= first + 2 &&
           std::ranges::find(FROM_A_TEXT, tokens[k - 2].lower) != FROM_A_TEXT.end() &&
           bound_before(tokens, k) == 0 && has_only_digits(tokens[k].text) &&
           (k + 1 == tokens.size() || closes_sentence(tokens[k + 1]));
}

// "The supplier quoted approx. 12 days.": a point right after a word and
// right before a number may be that word's abbreviation point, the word then
// qualifying the number ("approx.", "ca.", "no."), so the words it closes are
// no sentence of their own.
bool closes_before_a_number(const QuestionTokens& tokens, std::size_t end) {
    return end >= 2 && end < tokens.size() && tokens[end].kind == TokenKind::Number &&
           tokens[end - 1].text == "." && !tokens[end - 1].spaced &&
           tokens[end - 2].kind == TokenKind::Word;
}

// The tokens the names index reads as a capability's name: a candidate's,
// and a name only mentioned in passing.
struct NameSpans {
    std::vector<bool> candidate;
    std::vector<bool> in_passing;
};

std::size_t sentence_end(const QuestionTokens& tokens, std::size_t first);

// Whether the tokens [first, end) state nothing and ask nothing: at least
// one word of their own, no value, no mark but those that close, join or
// enclose words, no word of a capability's name, no unit, and no word an
// input or a result is called by where it heads its words: "Good morning"
// names no good units, "The process drifts" names the process.
bool states_nothing(const QuestionTokens& tokens, std::size_t first, std::size_t end,
                    const NamingWords& naming, const NameSpans& names, bool heading) {
    bool own_word = false;
    // "Demand increased in January.": a change that leaves the values written
    // as they are states nothing, whatever quantity or time it names.
    const bool no_value_changed = end == sentence_end(tokens, first) && tells_change_of_no_value(tokens, first);
    for (std::size_t k = first; k < end; ++k) {
        const QuestionToken& token = tokens[k];
        // A capability's name written in any way the names index reads
        // ("(mms) queue") is the question's own, not context.
        if (names.candidate[k]) return false;
        if (counts_nothing(tokens, first, k, heading, naming) || is_ordinal_suffix(tokens, k)) continue;
        // "I read about the EPQ": a name after words of the sentence's own is
        // mentioned; one opening it states ("Quantity discounts apply.").
        if (names.in_passing[k] && own_word) continue;
        if (token.kind != TokenKind::Word) {
            if (!is_plain_mark(token)) return false;
            continue;
        }
        if (writes_value_or_asks(tokens, k) && !stands_for_a_thing(tokens, first, k)) return false;
        if (is_stop_word(without_apostrophes(token.lower))) continue;
        own_word = true;
        // "Line 3:", "Station 4:": the word a heading numbers labels an item
        // of the writer's own list, whatever else the model calls by it.
        if (heading && k + 1 < end && counts_nothing(tokens, first, k + 1, heading, naming)) continue;
        if (no_value_changed) continue;
        // "for a homework assignment": a noun a preposition's phrase closes
        // on says what the writer's words are for or where, not a quantity.
        const bool heads = (k + 1 == end || tokens[k + 1].kind != TokenKind::Word ||
                            is_stop_word(without_apostrophes(tokens[k + 1].lower))) &&
                           !owned_by_writer(tokens, first, k) && !in_phrase_of_place(tokens, first, k);
        if (names_capability(tokens, first, k, heading, naming) ||
            measures_values(tokens, k) ||
            (heads && among(token, naming.quantities) && !says_only_when_or_where(tokens, k)))
            return false;
        if (among(token, naming.input_words) && sentence_changes_value(tokens, first)) return false;
    }
    // "Sorry. 0.7": words that take a value back belong to the next one.
    return own_word && correction_after(tokens, tokens.size(), first) == 0 &&
           !closes_before_a_number(tokens, end);
}

// The end of a smiley written in marks (":)", ":-(") that opens at `k`, where
// a space or the text's end follows it, or 0: it closes what it follows as a
// pictograph does.
std::size_t smiley_end(const QuestionTokens& tokens, std::size_t k) {
    const auto mark = [&](std::size_t at, std::string_view texts) {
        return at < tokens.size() && tokens[at].kind == TokenKind::Symbol &&
               tokens[at].text.size() == 1 && texts.find(tokens[at].text[0]) != texts.npos &&
               (at == k || !tokens[at].spaced);
    };
    if (!mark(k, ":")) return 0;
    std::size_t at = k + 1;
    if (mark(at, "-")) ++at;
    if (!mark(at, "()")) return 0;
    ++at;
    return at == tokens.size() || tokens[at].spaced ? at : 0;
}

// The end of the sentence opening at `first`: past the ".", "?", "!" or ";"
// marks that close it where a space follows them ("p.a." is one writing).
std::size_t sentence_end(const QuestionTokens& tokens, std::size_t first) {
    for (std::size_t k = first; k < tokens.size(); ++k) {
        if (const std::size_t smiley = smiley_end(tokens, k)) return smiley;
        if (!closes_sentence(tokens[k])) continue;
        std::size_t end = k + 1;
        while (end < tokens.size() && closes_sentence(tokens[end]) && !tokens[end].spaced)
            ++end;
        if (end == tokens.size() || tokens[end].spaced || closes_in_other_script(tokens[end - 1]))
            return end;
    }
    return tokens.size();
}

// Whether the token opens a sentence of its own by its capital ("EOQ", "What").
bool opens_with_capital(const QuestionToken& token) {
    return token.kind == TokenKind::Word &&
           unicode::is_uppercase(unicode::decode_utf8(token.text, 0).code_point);
}

// The end of the question's opening words where they greet, address or head
// rather than begin the question: a lone word before a comma ("Hello, ..."),
// words before a comma the question starts again after with a capital
// ("Dear professor, EOQ with ..."), or a heading before a colon that no
// value follows ("Homework question:", "Problem 4:", not "Data: [..]"); or
// 0. The question starts again after the comma where a capital or a
// capability's name opens it ("Hi all, c chart limits with ..."). Other words
// before a comma are their sentence's own ("Our old warehouse, which held
// ...").
struct Opening {
    std::size_t end = 0;
    bool heading = false;
};
Opening opening_words(const QuestionTokens& tokens, std::size_t first, const NameSpans& names,
                      const NamingWords& naming) {
    const std::size_t end = sentence_end(tokens, first);
    for (std::size_t k = first + 1; k + 1 < end; ++k) {
        if (tokens[k].kind != TokenKind::Symbol) continue;
        // "Previously, the MTBF was 759 hours.", "Last year: demand = 1000.",
        // "In 2024, demand was 1000":
        // words dating what follows are no greeting nor heading; the
        // sentence is the history it tells.
        if ((tokens[k].text == ":" || tokens[k].text == ",") &&
            (words_date_past(tokens, first, k) || words_date_clause(tokens, first, k)))
            return {};
        if (tokens[k].text == ":") {
            const TokenKind next = tokens[k + 1].kind;
            if (next == TokenKind::Number || next == TokenKind::List) return {};
            return {k + 1, true};
        }
        if (tokens[k].text != ",") continue;
        // A word of a capability's name right after the comma opens the
        // question again as a capital does ("Hi all, p chart limits ..."),
        // but after a time the words before date what follows ("Last year,
        // demand was ...").
        const bool dates = std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                                       tokens.begin() + static_cast<std::ptrdiff_t>(k), measures);
        const bool starts_again = opens_with_capital(tokens[k + 1]) || names.candidate[k + 1] ||
                                  (!dates && (names.in_passing[k + 1] || names_a_capability(tokens[k + 1], naming)));
        if (starts_again) return {k + 1, false};
        // "Kind regards, the planning office Tracking signal with ...": a
        // line break lost after the greeting, the question starting again
        // at a capability's name written with its capital.
        for (std::size_t j = k + 2; j < end; ++j) {
            if (tokens[j].kind != TokenKind::Word) break;
            if (opens_with_capital(tokens[j]) && !dates &&
                (names.candidate[j] || names.in_passing[j] || names_a_capability(tokens[j], naming)))
                return {j, false};
        }
        return {k == first + 1 ? k + 1 : 0, false};
    }
    return {};
}

// Whether the word is written as a name is, a capital and then small
// letters ("Smith", "Jones").
bool written_as_name(const QuestionToken& token) {
    if (token.kind != TokenKind::Word || char_count(token.text) < 2) return false;
    bool first = true;
    for (char32_t c : unicode::code_points(token.text)) {
        if (!unicode::is_alphabetic(c) || unicode::is_uppercase(c) != first) return false;
        first = false;
    }
    return true;
}

bool is_mark(const QuestionToken& token, std::string_view text) {
    return token.kind == TokenKind::Symbol && token.text == text;
}

bool is_dash(const QuestionToken& token) {
    return token.kind == TokenKind::Symbol &&
           (token.text == "\u2014" || token.text == "\u2013" ||
            std::ranges::all_of(token.text, [](char c) { return c == '-'; }));
}

// Where a person's name with initials signs the question off at its end
// ("Thanks, J. Smith", "\u2014 A. B. Jones"), its first token (the dashes
// before it with it), or the token count. An initial is a capital letter
// with its point, and the name closes the text after a comma, a dash or a
// sentence's end: the initials' points close no sentence and their letters
// name no quantity.
std::size_t signature_start(const QuestionTokens& tokens) {
    std::size_t k = tokens.size();
    while (k > 0 && written_as_name(tokens[k - 1]))
        --k;
    if (k == tokens.size()) return tokens.size();
    const std::size_t words = k;
    while (k >= 2 && is_mark(tokens[k - 1], ".") && !tokens[k - 1].spaced &&
           tokens[k - 2].kind == TokenKind::Word && char_count(tokens[k - 2].text) == 1 &&
           unicode::is_uppercase(unicode::decode_utf8(tokens[k - 2].text, 0).code_point))
        k -= 2;
    if (k == words || k == 0) return tokens.size();
    const QuestionToken& before = tokens[k - 1];
    if (is_dash(before)) {
        while (k > 0 && is_dash(tokens[k - 1]))
            --k;
        return k;
    }
    return is_mark(before, ",") || closes_sentence(before) ? k : tokens.size();
}

// Whether the word is one the model calls anything by.
bool model_word(const QuestionToken& token, const NamingWords& naming) {
    return among(token, naming.capabilities) || among(token, naming.quantities) ||
           among(token, naming.input_words) || among(token, naming.standalone);
}

// Where the question closes with a sign-off holding numbers of the writer's
// own ("Best, Maria, 555-1234", "Regards, Maria - Team 4", "Thanks a lot
// and have a good day, Maria (plant 2)"), its first token, or the token
// count. A sign-off is told by its opening words, which state nothing, and a
// person's name after their comma, written as names are and no word of the
// model; what follows the name (a telephone number, a team, a plant) is the
// writer's own, its numbers with it, where it names nothing and writes no
// sign of a value.
std::size_t sign_off_start(const QuestionTokens& tokens, const NamingWords& naming,
                           const NameSpans& names) {
    std::size_t last = 0;
    for (std::size_t s = 0; s < tokens.size(); s = sentence_end(tokens, s))
        last = s;
    std::size_t comma = last + 1;
    while (comma + 1 < tokens.size() && !is_mark(tokens[comma], ","))
        ++comma;
    if (comma + 1 >= tokens.size() || !written_as_name(tokens[comma + 1]) ||
        model_word(tokens[comma + 1], naming))
        return tokens.size();
    bool numbered = false;
    for (std::size_t k = comma + 1; k < tokens.size(); ++k) {
        const QuestionToken& token = tokens[k];
        if (names.candidate[k] || names.in_passing[k]) return tokens.size();
        if (token.kind == TokenKind::Number) {
            numbered = true;
        } else if (token.kind == TokenKind::Word) {
            if (model_word(token, naming) || writes_value_or_asks(tokens, k)) return tokens.size();
        } else if (!is_plain_mark(token) && !is_dash(token)) {
            return tokens.size();
        }
    }
    return numbered && last > 0 && states_nothing(tokens, last, comma, naming, names, false)
               ? last
               : tokens.size();
}

// The words that name a capability alone: a writing of one word and the
// values of a choice input.
void add_standalone_words(NamingWords& words, const CapabilityNames& names) {
    words.standalone.insert(words.choices.begin(), words.choices.end());
    for (const auto* map : {&names.writings, &names.notations})
        for (const auto& [first, writings] : *map)
            for (const CapabilityName& name : writings)
                if (name.tokens.size() == 1) insert_term(words.standalone, name.tokens.front());
}

}  // namespace

NamingWords model_naming_words(const pack::EnginePack& pack, const ReaderIndex& index) {
    NamingWords words;
    TermSet& names = words.capabilities;
    TermSet& quantities = words.quantities;
    // A quantity is named by its whole symbol ("lq", "test", "rule") or its
    // initials ("COGS"); a word of a symbol or of a description alone
    // ("best" of best_site, "meeting" of "fewest servers meeting the
    // target") is a word anyone writes ("Best, Maria", "before the Monday
    // meeting").
    for (const pack::Relation& r : pack.relations) {
        add_text(names, r.name);
        add_symbol(names, r.key);
        add_symbol(names, r.family);
        for (const pack::RelationSymbol& s : r.symbols) insert_term(quantities, unicode::to_lower(s.name));
    }
    for (const pack::ProcedureSpec& p : pack.procedures) {
        add_text(names, p.name.view());
        add_symbol(names, p.key);
        add_symbol(names, p.topic);
        for (const std::string& keyword : p.keywords) add_text(names, keyword);
        for (const pack::InputSpec& input : p.inputs) {
            insert_term(quantities, unicode::to_lower(input.symbol));
            for (const std::string& piece : split_texts(unicode::to_lower(input.symbol), '_'))
                insert_term(words.input_words, normalize_term(piece));
            // A choice's own word writes its value ("allowance basis job").
            for (const std::string& choice : input.choices) add_text(words.choices, choice);
        }
        for (const pack::OutputSpec& output : p.outputs)
            insert_term(quantities, unicode::to_lower(output.symbol));
    }
    for (const auto& [key, input_names] : index.input_names)
        for (const ValueName& name : input_names.inputs) {
            quantities.insert(name.initials.begin(), name.initials.end());
            for (const TermSet& whole : name.wholes) words.input_words.insert(whole.begin(), whole.end());
        }
    for (const auto* map : {&index.capability_names.writings, &index.capability_names.notations})
        for (const auto& [first, writings] : *map)
            for (const CapabilityName& name : writings)
                for (const std::string& token : name.tokens)
                    insert_term(names, token);
    quantities.insert(index.symbols.begin(), index.symbols.end());
    add_standalone_words(words, index.capability_names);
    // A function word names nothing, even where a name writes it ("cost of goods sold").
    for (TermSet* set : {&names, &quantities, &words.input_words, &words.standalone})
        std::erase_if(*set, [](const std::string& w) { return is_stop_word(w); });
    return words;
}

bool names_where_it_stands(const QuestionTokens& tokens, std::size_t first, std::size_t k,
                           const NamingWords& naming) {
    return tokens[k].kind == TokenKind::Word && names_capability(tokens, first, k, false, naming);
}

bool names_a_capability(const QuestionToken& token, const NamingWords& naming) {
    return token.kind == TokenKind::Word &&
           (among(token, naming.capabilities) ||
            naming.capabilities.contains(normalize_term(without_apostrophes(token.lower))));
}

QuestionTokens without_context_sentences(const QuestionTokens& tokens,
                                         const NamingWords& naming,
                                         const std::vector<NamedCapability>& named) {
    NameSpans names{std::vector<bool>(tokens.size(), false), std::vector<bool>(tokens.size(), false)};
    for (const NamedCapability& n : named) {
        if (n.last >= tokens.size()) continue;
        // A name a sentence bids dropped as a value's ("Forget the takt
        // time.") keeps that sentence: it takes the value back.
        const bool in_passing = n.context && !n.gives_way && !n.names_changed &&
                                (n.aside == NamedCapability::NONE || n.mentioned);
        std::vector<bool>& span = in_passing ? names.in_passing : names.candidate;
        std::fill(span.begin() + n.first, span.begin() + n.last + 1, true);
    }
    std::vector<bool> aside(tokens.size(), false);
    const std::size_t signed_at = std::min(signature_start(tokens), sign_off_start(tokens, naming, names));
    std::fill(aside.begin() + static_cast<std::ptrdiff_t>(signed_at), aside.end(), true);
    const auto set_aside = [&](std::size_t first, std::size_t end, bool heading = false) {
        end = std::min(end, signed_at);
        if (first < end && states_nothing(tokens, first, end, naming, names, heading))
            std::fill(aside.begin() + first, aside.begin() + end, true);
    };
    // The question opens with its first sentence that is no context.
    std::size_t first = 0;
    for (; first < tokens.size(); first = sentence_end(tokens, first)) {
        set_aside(first, sentence_end(tokens, first));
        if (!aside[first]) break;
    }
    // "Hello, EOQ with ...": a greeting before the comma, the question after it.
    if (first < tokens.size()) {
        const auto [clause, heading] = opening_words(tokens, first, names, naming);
        if (clause > 0) set_aside(first, clause, heading);
        if (clause > 0 && aside[first]) first = clause;
    }
    for (; first < tokens.size(); first = sentence_end(tokens, first))
        set_aside(first, sentence_end(tokens, first));
    // "(Homework) EOQ with ...": an aside in brackets is a sentence of its
    // own, but one right after a value qualifies it ("1200 (est.)").
    for (std::size_t open = 0; open < tokens.size(); ++open) {
        if (tokens[open].kind != TokenKind::Symbol || tokens[open].text != "(") continue;
        if (open > 0 && (tokens[open - 1].kind == TokenKind::Number ||
                         tokens[open - 1].kind == TokenKind::List ||
                         (tokens[open - 1].kind == TokenKind::Symbol &&
                          !is_plain_mark(tokens[open - 1])) ||
                         tokens[open - 1].text == ")"))
            continue;
        std::size_t close = open + 1;
        while (close < tokens.size() &&
               !(tokens[close].kind == TokenKind::Symbol &&
                 (tokens[close].text == ")" || tokens[close].text == "(")))
            ++close;
        // "demand (last year): 1000": an aside dating the name before it
        // qualifies that name's value, as one after a value does.
        if (close < tokens.size() && tokens[close].text == ")" &&
            !(open > 0 && tokens[open - 1].kind == TokenKind::Word && words_date_clause(tokens, open + 1, close)))
            set_aside(open, close + 1);
    }
    // Where nothing or everything states nothing, the question is what it is.
    if (std::ranges::none_of(aside, [](bool a) { return a; }) ||
        std::ranges::all_of(aside, [](bool a) { return a; }))
        return tokens;
    QuestionTokens kept;
    kept.reserve(tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k)
        if (!aside[k]) kept.push_back(tokens[k]);
    return kept;
}

}  // namespace ko::ask
