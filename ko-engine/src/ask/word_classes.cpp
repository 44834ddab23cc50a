#include "ask/word_classes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "ask/neighbour_words.h"
#include "ask/text_memo.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"
#include "unicode/utf8.h"

namespace ko::ask {

const std::array<std::string_view, 14> QUESTION_WORDS = {
    "how",     "what",    "find",    "give",     "which",    "state",     "obtain",
    "compute", "express", "predict", "estimate", "evaluate", "calculate", "determine"};

const std::array<std::string_view, 50> NON_QUESTION_OPENERS = {
    "verify", "check",  "show",  "prove",   "decide", "test",  "confirm", "is",      "are",
    "does",   "do",     "can",   "will",    "would",  "should", "could",  "if",      "given",
    "suppose", "assume", "consider", "let", "use",    "using", "with",    "for",     "in",
    "a",      "an",     "there", "we",      "i",      "you",   "they",    "it",      "here",
    "this",   "that",   "these", "those",   "imagine", "assess", "tell",  "say",     "on",
    "at",     "after",  "when",  "two",     "three"};

const std::array<std::string_view, 29> ASKED_PHRASE_SKIP = {
    "a",      "is",     "an",       "be",       "are",      "was",       "the",       "its",
    "new",    "were",   "this",     "that",     "will",     "much",      "many",      "their",
    "these",  "would",  "value",    "exact",    "total",    "values",    "needed",    "required",
    "expected", "resulting", "numerical", "approximate", "corresponding"};

const std::array<std::string_view, 55> CONNECTOR_WORDS = {
    "given",  "with",   "when",   "if",     "where",  "using",  "that",  "which",   "whose",
    "assuming", "for",  "from",   "of",     "in",     "at",     "to",    "by",      "on",
    "after",  "before", "under",  "between", "while", "as",     "than",  "and",     "or",
    "is",     "are",    "was",    "were",   "be",     "will",   "does",  "do",      "would",
    "should", "can",    "could",  "must",   "has",    "have",   "had",   "about",   "around",
    "over",   "across", "among",  "within", "per",    "versus", "vs",    "into",    "onto",
    "through"};

const std::array<std::string_view, 5> QUALIFIER_OPENERS = {"of", "in", "for", "about", "around"};

const std::array<std::string_view, 10> QUALIFIER_SKIP = {"a",  "an",   "of",   "the",   "its",
                                                         "for", "this", "each", "these", "their"};

const std::array<std::string_view, 26> DATASET_WORDS = {
    "set",    "data",   "list",    "item",      "value",      "given",       "score",
    "point",  "these",  "those",   "above",     "below",      "entry",       "group",
    "sample", "number", "series",  "result",    "figure",     "record",      "dataset",
    "reading", "following", "collection", "observation", "measurement"};

namespace {

bool is_symbol_among(const QuestionToken& token, std::string_view marks) {
    return token.kind == TokenKind::Symbol && token.text.size() == 1 &&
           marks.find(token.text[0]) != std::string_view::npos;
}

bool is_word(const QuestionToken& token) { return token.kind == TokenKind::Word; }

bool is_dataset_word(std::string_view word) { return in_table(DATASET_WORDS, word); }

// Appends the context words of one counted word token at `weight`.
// A name written as one word with underscores ("annual_demand") is its
// words, as one written with hyphens is.
void add_context_pieces(std::vector<ContextWord>& out, const QuestionToken& token, float weight,
                        int position) {
    for (const std::string& part : split_texts(token.lower, '-'))
        for (const std::string& piece : split_texts(part, '_')) {
            std::string word = normalize_term(without_apostrophes(piece));
            if (word.empty() || is_stop_word(word)) continue;
            out.push_back({std::move(word), weight, position});
        }
}

// Whether the walk over the context ends at this token; passed tells a symbol
// that is skipped without counting.
enum class Step { Stop, Pass, Count };

Step context_step(const QuestionToken& token) {
    switch (token.kind) {
        case TokenKind::Number:
        case TokenKind::List:
            return Step::Stop;
        case TokenKind::Symbol:
            return is_context_break(token) ? Step::Stop : Step::Pass;
        case TokenKind::Word:
            return token.lower == "and" ? Step::Stop : Step::Count;
    }
    return Step::Stop;
}

// Whether the word at i belongs to a number written as an adjective before
// it: the word glued to it by a hyphen, or the noun right after that word
// ("3-sigma limits", "2,500-hour mission"). That phrase names the number,
// never a value written after it.
bool in_compound_of_number(const QuestionTokens& tokens, std::size_t i) {
    const auto glued_to_number = [&](std::size_t w) {
        return w >= 2 && tokens[w].kind == TokenKind::Word && !tokens[w].spaced &&
               tokens[w - 1].text == "-" && !tokens[w - 1].spaced &&
               tokens[w - 2].kind == TokenKind::Number;
    };
    return glued_to_number(i) ||
           (i >= 1 && tokens[i].kind == TokenKind::Word && tokens[i].spaced && glued_to_number(i - 1));
}

// Where the name of the next value begins, when words alone lead from
// `from` to it: after the last function word between the two ("[..] on
// demand [..]", "2000 units we found 12 defects"), else its last word. A
// name stands for the value right after it, so the value before never takes
// it as its own. tokens.size() when no value follows in the clause.
std::size_t next_value_name(const QuestionTokens& tokens, std::size_t from) {
    std::optional<std::size_t> after_neutral;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        const QuestionToken& token = tokens[i];
        if (token.kind == TokenKind::Number || token.kind == TokenKind::List) {
            if (after_neutral) return std::min(*after_neutral, i);
            for (std::size_t k = i; k-- > from;)
                if (tokens[k].kind == TokenKind::Word) return k;
            return tokens.size();
        }
        const Step step = context_step(token);
        if (step == Step::Stop) return tokens.size();
        if (step == Step::Count && is_value_neutral(token.lower)) after_neutral = i + 1;
    }
    return tokens.size();
}

std::size_t next_input_of(const std::vector<pack::InputSpec>& inputs, const PlacedValues& placed,
                          std::size_t from, bool (*of_class)(std::string_view)) {
    for (std::size_t i = from; i < inputs.size(); ++i)
        if (of_class(inputs[i].type) && !placed.contains(inputs[i].symbol)) return i;
    return inputs.size();
}

bool is_choice_type(std::string_view type) { return type == "choice"; }

}  // namespace

bool is_sentence_end(const QuestionToken& token) {
    if (token.kind != TokenKind::Symbol || token.text.size() != 1) return false;
    const char mark = token.text[0];
    return mark == '.' || mark == '?' || mark == '!' || mark == ';';
}
bool is_context_break(const QuestionToken& token) { return is_symbol_among(token, ".?!;,"); }

bool writes_a_value(const QuestionToken& token) {
    return token.kind == TokenKind::Number || token.kind == TokenKind::List ||
           (token.kind == TokenKind::Symbol && token.text == "=");
}

bool is_list_type(std::string_view type) {
    return type == "vector" || type == "matrix" || type == "edges";
}
bool is_number_type(std::string_view type) {
    return type.empty() || type == "number" || type == "integer";
}

std::size_t char_count(std::string_view text) { return unicode::count_code_points(text); }

std::string without_apostrophes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\'') out += c;
    return out;
}

std::pair<std::size_t, std::size_t> question_word_span(const QuestionTokens& tokens) {
    std::size_t q = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (is_word(tokens[i]) && tokens[i].lower.size() >= 3 && tokens[i].lower.size() <= 9 &&
            in_table(QUESTION_WORDS, tokens[i].lower))
            q = i;
    std::size_t end = tokens.size();
    for (std::size_t i = q + 1; i < tokens.size(); ++i)
        if (is_sentence_end(tokens[i])) {
            end = i;
            break;
        }
    return {q, end};
}

AskedPhrase asked_phrase(const QuestionTokens& tokens, std::size_t start, std::size_t end) {
    AskedPhrase phrase;
    const std::size_t stop = std::min(end, tokens.size());
    std::size_t i = start;
    for (; i < stop; ++i) {
        const QuestionToken& token = tokens[i];
        if (!is_word(token)) {
            if (!phrase.words.empty()) break;
            const bool passed = token.kind == TokenKind::Number ||
                                (token.kind == TokenKind::Symbol &&
                                 (token.text == "'" || token.text == "%"));
            if (passed) continue;
            break;
        }
        std::string word = without_apostrophes(token.lower);
        if (phrase.words.empty()) {
            if (in_table(ASKED_PHRASE_SKIP, word)) {
                phrase.passed.push_back(std::move(word));
                continue;
            }
        } else if (in_table(CONNECTOR_WORDS, word)) {
            break;
        }
        phrase.words.push_back(std::move(word));
        if (phrase.words.size() == 8) {
            ++i;
            break;
        }
    }
    if (i < stop && in_table(QUALIFIER_OPENERS, tokens[i].lower)) {
        for (std::size_t j = i + 1; j < stop && phrase.qualifier.size() < 6; ++j) {
            if (!is_word(tokens[j])) break;
            std::string word = without_apostrophes(tokens[j].lower);
            if (in_table(QUALIFIER_SKIP, word)) continue;
            if (in_table(CONNECTOR_WORDS, word)) break;
            phrase.qualifier.push_back(std::move(word));
        }
    }
    return phrase;
}

// The words that set the point a quantity is asked at after its name.
constexpr std::array<std::string_view, 4> POINT_WORDS = {"at", "for", "after", "over"};

namespace {

// Where a notation of single glyphs joined by "/" ("M/M/1", "M/D/1",
// "M/M/c") begins that ends right before the word at `first`, or ends with
// that word glued to it; `first` where none does.
std::size_t notation_before(const QuestionTokens& tokens, std::size_t first, std::size_t last) {
    std::size_t end = first < last && first > 0 && !tokens[first].spaced ? first + 1 : first;
    if (end == 0 || end > tokens.size()) return first;
    std::size_t start = end - 1;
    while (start > 0 && !tokens[start].spaced)
        --start;
    std::size_t slashes = 0;
    for (std::size_t t = start; t < end; ++t) {
        const QuestionToken& token = tokens[t];
        const bool slash = token.text == "/";
        if (slash != ((t - start) % 2 == 1)) return first;
        if (slash) ++slashes;
        else if (!(token.kind == TokenKind::Number || (is_word(token) && char_count(token.lower) == 1)))
            return first;
    }
    return slashes >= 2 && (end - start) % 2 == 1 ? start : first;
}

}  // namespace

// The words that open the condition a quantity is asked under after its
// name.
constexpr std::array<std::string_view, 4> CONDITION_WORDS = {"if", "given", "when", "assuming"};

// "Minimum number of stations if the total task time is 180 seconds?": the
// words of the asked sentence ending at `mark` before the condition that
// opens after them, where they are a name of a few words.
std::optional<std::pair<std::size_t, std::size_t>> asked_under_condition(const QuestionTokens& tokens,
                                                                         std::size_t mark) {
    std::size_t start = mark;
    while (start > 0 && !is_sentence_end(tokens[start - 1]) && tokens[start - 1].text != ":")
        --start;
    std::size_t k = start;
    while (k < mark && k - start <= 6 && is_word(tokens[k]) && !in_table(CONDITION_WORDS, tokens[k].lower))
        ++k;
    if (k == start || k >= mark || !is_word(tokens[k]) || !in_table(CONDITION_WORDS, tokens[k].lower) ||
        in_table(NON_QUESTION_OPENERS, tokens[start].lower) || is_stop_word(tokens[start].lower) ||
        tokens[start].text.size() < 2)
        return std::nullopt;
    return std::pair{start, k};
}

std::optional<std::pair<std::size_t, std::size_t>> bare_asked_quantity(
    const QuestionTokens& tokens) {
    for (std::size_t mark = 0; mark < tokens.size(); ++mark) {
        if (tokens[mark].text != "?") continue;
        std::size_t last = mark;
        if (last > 0 && tokens[last - 1].text == "=") --last;
        std::size_t first = last;
        while (first > 0 && is_word(tokens[first - 1]))
            --first;
        // "M/M/c Lq?", "M/M/1 L?": a queue's notation written before the
        // asked words heads them as a "Name:" does; its last glyph ("c") is
        // none of them.
        // "M/M/c queue?" names the page and asks for no result of it.
        static constexpr std::array<std::string_view, 4> NAME_NOUNS = {"queue", "system", "model", "queueing"};
        const std::size_t notation = notation_before(tokens, first, last);
        if (notation != first) {
            const std::size_t asked = first < last && !tokens[first].spaced ? first + 1 : first;
            if (asked < last && tokens[asked].spaced && last - asked <= 6 &&
                !in_table(NAME_NOUNS, tokens[asked].lower) &&
                (notation == 0 || is_sentence_end(tokens[notation - 1]) || tokens[notation - 1].text == ":" ||
                 tokens[notation - 1].text == ","))
                return std::pair{asked, last};
        }
        const bool opens = first == 0 || is_sentence_end(tokens[first - 1]) ||
                           tokens[first - 1].text == ":" || tokens[first - 1].text == ",";
        if (opens && first < last && last - first <= 6 &&
            !in_table(NON_QUESTION_OPENERS, tokens[first].lower))
            return std::pair{first, last};
        if (const auto asked = asked_under_condition(tokens, mark)) return asked;
        // "Reliability at 50 hours?", "Reliability for 30 days?": the quantity
        // asked, then the point it is asked at, a number and its unit words.
        if (first == 0 || tokens[first - 1].kind != TokenKind::Number) continue;
        const std::size_t at = first - 2;
        if (first < 2 || !is_word(tokens[at]) || !in_table(POINT_WORDS, tokens[at].lower)) continue;
        std::size_t start = at;
        while (start > 0 && is_word(tokens[start - 1]))
            --start;
        const bool sentence = start == 0 || is_sentence_end(tokens[start - 1]) ||
                              tokens[start - 1].text == ":" || tokens[start - 1].text == ",";
        if (sentence && start < at && at - start <= 4 &&
            !in_table(NON_QUESTION_OPENERS, tokens[start].lower))
            return std::pair{start, at};
    }
    return std::nullopt;
}

std::pair<std::size_t, std::size_t> asked_sentence_span(const QuestionTokens& tokens) {
    const std::pair<std::size_t, std::size_t> span = question_word_span(tokens);
    if (opens_with_question_word(tokens, span.first)) return span;
    // "For M/M/1: ... L = ?" asks for L, whatever opened the question.
    if (const auto bare = bare_asked_quantity(tokens)) return *bare;
    return span;
}

bool opens_with_question_word(const QuestionTokens& tokens, std::size_t at) {
    return at < tokens.size() && is_word(tokens[at]) && in_table(QUESTION_WORDS, tokens[at].lower);
}

AskedPhrase question_asked_phrase(const QuestionTokens& tokens) {
    const auto [q, end] = question_word_span(tokens);
    if (opens_with_question_word(tokens, q)) return asked_phrase(tokens, q + 1, end);
    if (const auto bare = bare_asked_quantity(tokens))
        return asked_phrase(tokens, bare->first, bare->second);
    if (tokens.empty() || !is_word(tokens[0]) || in_table(NON_QUESTION_OPENERS, tokens[0].lower))
        return {};
    return asked_phrase(tokens, q, end);
}

std::vector<std::string> asked_phrase_words(const QuestionTokens& tokens) {
    return question_asked_phrase(tokens).words;
}

namespace {

// Whether the words counted before a value, nearest first, are "for" or
// "at" alone, or after the thing a verb of trade trades ("a paper for",
// "it at"): the verb before them states the value as its price.
bool trades_through_price(const QuestionTokens& tokens, const std::vector<std::size_t>& seen) {
    static constexpr std::array<std::string_view, 6> OPENERS = {"a", "an", "the",
                                                                "each", "one", "every"};
    if (seen.size() < 2 || seen.size() > 4) return false;
    const std::string& through = tokens[seen.front()].lower;
    if (through != "for" && through != "at") return false;
    for (std::size_t k = 1; k < seen.size(); ++k)
        if (seen[k] + 1 != seen[k - 1]) return false;
    // The thing is one of its kind ("a paper", "each unit") or a pronoun
    // ("it"); a bare name ("sells coffee at 3.50, sandwiches at 7") may be
    // one of several goods, each with its own price.
    if (seen.size() == 3) return is_traded_pronoun(tokens[seen[1]].lower);
    return seen.size() < 4 ||
           (!is_stop_word(tokens[seen[1]].lower) && in_table(OPENERS, tokens[seen[2]].lower));
}

// "[5, 2, 4] seconds on the first machine": the unit of time that is also
// the word of an ordinal names no second thing; the words after it still
// name the value.
bool unit_second(const QuestionTokens& tokens, std::size_t i) {
    return tokens[i].kind == TokenKind::Word && time_basis(tokens[i].lower) == "second" &&
           !ordinal_second(tokens, i);
}

}  // namespace

std::vector<ContextWord> value_context(const QuestionTokens& tokens, std::size_t index,
                                       std::size_t skip) {
    std::vector<ContextWord> out;
    std::size_t position = 0;
    std::size_t colon = 0;
    // "standard deviation of demand orders 25": a verb that states the value
    // speaks for it only where none of the words before it, its sentence's
    // subject, names it.
    std::optional<std::size_t> verb;
    std::vector<std::size_t> seen;  // the words counted, nearest first
    const auto add_before = [&](std::size_t i) {
        ++position;
        add_context_pieces(out, tokens[i], position <= 2 ? 1.0f : 0.8f,
                           -static_cast<int>(position + colon));
    };
    for (std::size_t i = index; i-- > 0 && position < 6;) {
        // "machine 1 times", "1st machine times": the index is a word of the
        // name, written with the noun it numbers as the name's symbols write
        // it ("machine1").
        if (const std::string indexed = list_name_index(tokens, tokens.size(), i);
            !indexed.empty()) {
            ++position;
            out.push_back({normalize_term(indexed), position <= 2 ? 1.0f : 0.8f,
                           -static_cast<int>(position + colon)});
            continue;
        }
        if (is_ordinal_suffix(tokens, i) && name_index_at(tokens, tokens.size(), i - 1)) continue;
        if (is_owner_mark(tokens, i)) continue;
        if (unit_second(tokens, i)) continue;
        const Step step = context_step(tokens[i]);
        if (step == Step::Stop || in_compound_of_number(tokens, i)) break;
        // A name closed by a colon ("test: 8 failures") stands one word
        // farther than a word right beside the value; a colon before the
        // value's own name ("Inventory turnover: COGS 900000", "EOQ: D =
        // 2400") closes a heading, which names no value.
        if (step == Step::Pass && tokens[i].text == ":") {
            if (position > 0) break;
            colon = 1;
        }
        if (step == Step::Pass) continue;
        // "USD 100": the currency right before the value is its unit, as a
        // currency sign is, and no word of its name.
        if (position == 0 && is_currency_word(tokens[i].lower)) continue;
        if (position == 0 && !verb && is_value_stating_verb(tokens[i].lower) && i > 0 &&
            tokens[i - 1].kind == TokenKind::Word) {
            verb = i;
            continue;
        }
        add_before(i);
        seen.push_back(i);
        // "sells for $30", "sell at 20": a verb that states the value through
        // "for" or "at" gives its price, and names the input its -ing form
        // does ("selling price"), or the side of the trade it is ("buy at
        // 18": the purchase cost); a verb of trade does so with the thing it
        // trades between ("buy a paper for 0.40", "sell it for 1").
        if (position >= 2 && is_value_stating_verb(tokens[i].lower) &&
            (seen.size() == 2 || !trade_price_word(tokens[i].lower).empty()) &&
            trades_through_price(tokens, seen)) {
            std::string base = tokens[i].lower;
            if (base.ends_with('s')) base.pop_back();
            const int at = -static_cast<int>(position + colon);
            out.push_back({normalize_term(base + "ing"), 1.0f, at});
            if (base.ends_with('e'))
                out.push_back({normalize_term(base.substr(0, base.size() - 1) + "ing"), 1.0f, at});
            if (const std::string_view side = trade_price_word(tokens[i].lower);
                !side.empty() && side != base + "ing")
                out.push_back({normalize_term(side), 1.0f, at});
        }
    }
    if (verb) add_before(*verb);
    position = 0;
    const std::size_t next_name = next_value_name(tokens, index + skip + 1);
    // "3,600 boxes of screws a year": the things a number counts, a noun of
    // a noun, are one phrase beside it, so that the words after them are as
    // near as after "3,600 boxes".
    const std::size_t counted = counted_things_after(tokens, index + skip);
    const std::size_t of_noun = counted == index + skip + 3 ? counted : 0;
    // "4 lots per hour arrive", "30 cars/hr arrive": the time the things are
    // counted in is one phrase with them, so that what they do after it is
    // as near as in "4 lots arrive per hour".
    const std::size_t rate_unit = things_rate_unit_at(tokens, index + skip);
    for (std::size_t i = index + skip + 1; i < next_name && position < 3; ++i) {
        const Step step = context_step(tokens[i]);
        if (step == Step::Stop) break;
        if (step == Step::Pass || unit_second(tokens, i)) continue;
        if (i + 1 == of_noun) continue;
        if (i == rate_unit) {
            add_context_pieces(out, tokens[i], 0.5f, static_cast<int>(position + 1));
            continue;
        }
        if (i != of_noun) ++position;
        add_context_pieces(out, tokens[i], position == 1 && i != of_noun ? 1.5f : 0.5f,
                           static_cast<int>(position));
    }
    return out;
}

TermSet input_words(const pack::InputSpec& input) {
    TermSet words = collect_term_set(text_terms(input.meaning));
    for (const std::string& piece : split_texts(unicode::to_lower(input.symbol), '_'))
        if (!piece.empty()) insert_term(words, normalize_term(piece));
    return words;
}

TermSet labelled_nouns(const pack::InputSpec& input) {
    thread_local pack::TextMap<TermSet> read;
    return remembered(read, input.meaning, [](std::string_view meaning) {
        TermSet nouns;
        const QuestionTokens words = tokenize_question(meaning);
        // Only the name the meaning opens with: "(default 3)" labels nothing.
        for (std::size_t k = 1; k < words.size() && words[k].text != "("; ++k)
            if (words[k].kind == TokenKind::Number && words[k - 1].kind == TokenKind::Word &&
                words[k].value == std::trunc(words[k].value) && !is_stop_word(words[k - 1].lower))
                insert_term(nouns, normalize_term(words[k - 1].lower));
        return nouns;
    });
}

float context_score(const std::vector<ContextWord>& context, const TermSet& words,
                    const std::unordered_map<std::string, float>& word_weights) {
    if (context.empty() || words.empty()) return 0.0f;
    TermSet counted;
    float sum = 0.0f;
    for (const ContextWord& c : context) {
        if (!words.contains(c.word) || !counted.insert(c.word).second) continue;
        float factor = 1.0f;
        if (const auto found = word_weights.find(c.word); found != word_weights.end())
            factor = std::isnan(found->second) ? 0.5f : std::max(found->second, 0.5f);
        const float term = factor * c.weight;
        sum += term;
    }
    return sum;
}

int nearest_named(const std::vector<ContextWord>& context, const TermSet& words) {
    int nearest = 0;
    // A time or count word ("lead time in days = 9") is the value's unit or
    // basis, not the name of its input.
    for (const ContextWord& c : context)
        if (words.contains(c.word) && time_basis(c.word).empty() &&
            !is_count_or_currency(c.word) && (nearest == 0 || std::abs(c.position) < nearest))
            nearest = std::abs(c.position);
    return nearest;
}

bool named_right_before(const std::vector<ContextWord>& context, const TermSet& words) {
    const ContextWord* nearest = nullptr;
    // Of the pieces of one written word ("annual_demand"), the last is its head.
    for (const ContextWord& c : context)
        if (c.position < 0 && (!nearest || c.position >= nearest->position)) nearest = &c;
    return nearest && words.contains(nearest->word);
}

std::vector<std::vector<float>> repeat_row(const std::vector<float>& row, std::size_t n) {
    return std::vector<std::vector<float>>(n, row);
}

std::size_t next_list_input(const std::vector<pack::InputSpec>& inputs, const PlacedValues& placed,
                            std::size_t from) {
    return next_input_of(inputs, placed, from, is_list_type);
}
std::size_t next_number_input(const std::vector<pack::InputSpec>& inputs,
                              const PlacedValues& placed, std::size_t from) {
    return next_input_of(inputs, placed, from, is_number_type);
}
std::size_t next_choice_input(const std::vector<pack::InputSpec>& inputs,
                              const PlacedValues& placed, std::size_t from) {
    return next_input_of(inputs, placed, from, is_choice_type);
}

std::optional<coerce::GivenValue> take_given_value(PlacedValues& placed, const std::string& name) {
    const auto found = placed.find(name);
    if (found == placed.end()) return std::nullopt;
    coerce::GivenValue value = std::move(found->second);
    placed.erase(found);
    return value;
}

std::vector<std::string> question_words(const QuestionTokens& tokens) {
    std::vector<std::string> out;
    for (const QuestionToken& token : tokens) {
        if (!is_word(token)) continue;
        for (const std::string& piece : split_texts(token.lower, '-'))
            if (!piece.empty()) out.push_back(without_apostrophes(piece));
    }
    return out;
}

bool writes_phrase(const std::vector<std::string>& words, std::string_view text) {
    const std::vector<std::string> run = phrase_words(text);
    return !run.empty() && !std::ranges::search(words, run).empty();
}

std::vector<std::string> phrase_words(std::string_view text) {
    // The names of the model's inputs and results, and the words beside a
    // number, are split again and again: each text is tokenized once.
    thread_local pack::TextMap<std::vector<std::string>> table;
    return remembered(table, text, [](std::string_view t) {
        std::string spaced(t);
        std::ranges::replace(spaced, '-', ' ');
        std::ranges::replace(spaced, '_', ' ');
        return question_words(tokenize_question(spaced));
    });
}

std::vector<std::string> split_texts(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

TermSet collect_term_set(const std::vector<std::string>& texts) {
    return TermSet(texts.begin(), texts.end());
}

void sort_text_refs_small(std::vector<const std::string*>& texts) {
    for (std::size_t i = 1; i < texts.size(); ++i)
        for (std::size_t j = i; j > 0 && *texts[j] < *texts[j - 1]; --j)
            std::swap(texts[j], texts[j - 1]);
}

bool capability_has_word(const ReaderIndex& index, std::size_t i, const std::string& word) {
    return std::ranges::any_of(index.capabilities[i].fields,
                               [&](const WeightedField& f) { return f.terms.contains(word); });
}

std::size_t count_shared_words(const TermSet& a, const TermSet& b) {
    if (b.empty()) return 0;
    return static_cast<std::size_t>(
        std::ranges::count_if(a, [&](const std::string& w) { return b.contains(w); }));
}

void insert_label_word(TermSet& set, std::string_view word) {
    std::string term = normalize_term(word);
    if (is_stop_word(term) || is_dataset_word(term)) return;
    insert_term(set, std::move(term));
}

TermSet label_word_set(std::string_view text) {
    TermSet set;
    for (std::string& word : text_terms(text))
        if (char_count(word) >= 3 && word.find('-') == std::string::npos && !is_dataset_word(word))
            set.insert(std::move(word));
    return set;
}

std::optional<std::string> next_label_word(const std::vector<std::string>& texts, std::size_t& at,
                                           const TermSet& exclude) {
    while (at < texts.size()) {
        const std::string& text = texts[at++];
        if (char_count(text) >= 3 && !is_stop_word(text) && !is_dataset_word(text) &&
            !exclude.contains(text))
            return text;
    }
    return std::nullopt;
}

}  // namespace ko::ask
