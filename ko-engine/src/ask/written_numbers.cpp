#include "ask/written_numbers.h"

#include "ask/value_asides.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <ranges>
#include <string_view>

#include "ask/beside_number.h"
#include "ask/counted_servers.h"
#include "ask/decimal_marks.h"
#include "ask/neighbour_words.h"
#include "ask/number_words.h"
#include "ask/question_numbers.h"
#include "ask/terms.h"
#include "ask/value_asides.h"
#include "ask/word_classes.h"
#include "num/decimal_text.h"
#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::ask {

namespace {

using Tokens = std::span<const QuestionToken>;

bool is_symbol(const QuestionToken& token, std::string_view text) {
    return token.kind == TokenKind::Symbol && token.text == text;
}

bool is_sign(const QuestionToken& token) { return is_symbol(token, "-") || is_symbol(token, "+"); }

bool all_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view unsigned_part(std::string_view text) {
    return !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
}

// A token written right against the one before it, inside the range.
bool glued(Tokens tokens, std::size_t end, std::size_t i) {
    return i < end && !tokens[i].spaced;
}

// "200" or, closing the number, "200.5": one group of thousands after a comma.
bool thousands_group(const QuestionToken& token, bool& closes) {
    if (token.kind != TokenKind::Number) return false;
    const std::string_view text = token.text;
    const std::size_t point = text.find('.');
    closes = point != std::string_view::npos;
    return point == std::string_view::npos ? text.size() == 3 && all_digits(text)
                                           : point == 3 && all_digits(text.substr(0, 3)) &&
                                                 all_digits(text.substr(4));
}

// A digit written as a superscript ("²"), or the superscript minus; else nothing.
std::optional<char> superscript(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 10> DIGITS = {"⁰", "¹", "²", "³", "⁴",
                                                                "⁵", "⁶", "⁷", "⁸", "⁹"};
    if (token.kind != TokenKind::Symbol) return std::nullopt;
    if (token.text == "⁻") return '-';
    for (std::size_t d = 0; d < DIGITS.size(); ++d)
        if (token.text == DIGITS[d]) return static_cast<char>('0' + d);
    return std::nullopt;
}

// A symbol of a numeric category that is no ASCII digit: "½", "²".
bool numeric_symbol(const QuestionToken& token) {
    if (token.kind != TokenKind::Symbol) return false;
    const unicode::Decoded c = unicode::decode_utf8(token.text, 0);
    return c.code_point > 0x7F && unicode::is_numeric(c.code_point);
}

// An exponent after a "^" or of superscripts: its signed digits and its last token.
struct Exponent {
    std::string digits;
    std::size_t last = 0;
    bool reads = false;
};

Exponent exponent_at(Tokens tokens, std::size_t end, std::size_t at) {
    Exponent e{"", at, false};
    if (is_symbol(tokens[at], "^")) {
        std::size_t i = at + 1;
        if (i < end && is_sign(tokens[i])) {
            e.digits = tokens[i].text;
            ++i;
        }
        if (i >= end) return e;
        e.last = i;
        const std::string_view text = tokens[i].text;
        e.reads = tokens[i].kind == TokenKind::Number && all_digits(unsigned_part(text)) &&
                  (e.digits.empty() || all_digits(text));
        e.digits += text;
        return e;
    }
    for (std::size_t i = at; i < end && (i == at || glued(tokens, end, i)); ++i) {
        const std::optional<char> d = superscript(tokens[i]);
        if (!d) break;
        e.digits += *d;
        e.last = i;
    }
    e.reads = all_digits(unsigned_part(e.digits));
    return e;
}

bool starts_exponent(Tokens tokens, std::size_t end, std::size_t i) {
    return i < end && (is_symbol(tokens[i], "^") ||
                       (glued(tokens, end, i) && superscript(tokens[i]).has_value()));
}

// The tokens from `first` to `last` as they were typed.
std::string as_written(Tokens tokens, std::size_t first, std::size_t last) {
    std::string text;
    for (std::size_t i = first; i <= last; ++i) {
        if (i > first && tokens[i].spaced) text += ' ';
        text += tokens[i].written;
    }
    return text;
}

// Whatever stays glued to the number after `last`: the rest of a notation.
std::size_t glued_rest(Tokens tokens, std::size_t end, std::size_t last) {
    static constexpr std::string_view CLOSING = ".,;:!?)]";
    while (glued(tokens, end, last + 1)) {
        const QuestionToken& next = tokens[last + 1];
        const bool closing = next.kind == TokenKind::Symbol &&
                             CLOSING.find(next.text) != std::string_view::npos;
        // A comma, a point or a colon closes the number unless a number
        // follows it at once ("50:30:00" is one writing).
        if (closing &&
            !(glued(tokens, end, last + 2) && tokens[last + 2].kind == TokenKind::Number &&
              (next.text == "," || next.text == "." || next.text == ":")))
            break;
        ++last;
    }
    return last;
}

// What follows the number does not belong to it: a unit, a percent sign, a
// space, a closing mark. Anything else glued to it is part of a notation.
bool ends_cleanly(Tokens tokens, std::size_t end, std::size_t last) {
    if (!glued(tokens, end, last + 1)) return true;
    const QuestionToken& next = tokens[last + 1];
    switch (next.kind) {
        case TokenKind::Word: {
            const std::optional<UnitReading> unit = read_unit_after(tokens, end, last);
            return unit.has_value();
        }
        case TokenKind::Number:
            return false;
        case TokenKind::List:
            return true;
        case TokenKind::Symbol:
            if (numeric_symbol(next) || is_symbol(next, "^")) return false;
            if (is_symbol(next, ",") || is_symbol(next, "."))
                return !(glued(tokens, end, last + 2) &&
                         tokens[last + 2].kind == TokenKind::Number);
            return true;
    }
    return true;
}

bool is_one_of(const QuestionToken& token, std::u32string_view marks) {
    if (token.kind != TokenKind::Symbol) return false;
    const char32_t c = unicode::decode_utf8(token.text, 0).code_point;
    return marks.find(c) != std::u32string_view::npos;
}

constexpr std::u32string_view CURRENCY = U"$€£¥₹₩₽";
constexpr std::u32string_view OPENERS = U"([{\"'";
constexpr std::u32string_view CLAUSE_MARKS = U".,;:?!";

}  // namespace

bool plain_word(const QuestionToken& token) {
    if (is_stop_word(token.lower)) return true;
    std::size_t letters = 0;
    for (char32_t c : unicode::code_points(token.text)) {
        if (c < 0x80 ? !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '\'')
                     : !unicode::is_alphabetic(c))
            return false;
        letters += c != '-' && c != '\'';
    }
    return letters >= 2;
}

namespace {

// "$20": a currency sign with its number glued after it, a value as a bare
// number is ("12 and $20" joins two values as "12 and 20" does).
bool priced_number_at(Tokens tokens, std::size_t end, std::size_t at) {
    return at + 1 < end && is_one_of(tokens[at], CURRENCY) && !tokens[at + 1].spaced &&
           tokens[at + 1].kind == TokenKind::Number;
}

}  // namespace

namespace {

bool is_index_noun(const QuestionToken& noun) {
    return noun.kind == TokenKind::Word && plain_word(noun) && !is_stop_word(noun.lower) &&
           !is_value_neutral(noun.lower) && !is_value_stating_verb(noun.lower) &&
           !is_number_word(noun) && !is_scale_word(noun) && !is_joining_word(noun);
}

// Whether a list starts at `v`: a bracketed one, or numbers parted by ", ".
// Only a list is named so: "period 3 demand = 40" states one period's
// value, which no input of a single number holds.
bool list_starts_at(std::span<const QuestionToken> tokens, std::size_t end, std::size_t v) {
    return v < end && (tokens[v].kind == TokenKind::List ||
                       (tokens[v].kind == TokenKind::Number && v + 2 < end && is_one_of(tokens[v + 1], U",") &&
                        tokens[v + 2].spaced && tokens[v + 2].kind == TokenKind::Number));
}

// Whether the words from `at` go on naming a list up to the mark that
// states it and the list itself: "times = [..]", "times being 5, 2, 1".
bool names_list_from(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at) {
    // "the second operation takes 2, 7, 4": a verb stating the list closes
    // its name as "are" does.
    static constexpr std::array<std::string_view, 11> STATING = {
        "being", "is", "are", "equals", "of", "take", "takes", "need", "needs", "require", "requires"};
    const auto stating = [&](std::size_t k) {
        return tokens[k].kind == TokenKind::Word && in_table(STATING, tokens[k].lower);
    };
    std::size_t k = at;
    while (k < end && k < at + 4 && tokens[k].kind == TokenKind::Word && tokens[k].spaced &&
           plain_word(tokens[k]) && !is_value_neutral(tokens[k].lower) && !stating(k))
        ++k;
    const auto list_at = [&](std::size_t v) { return list_starts_at(tokens, end, v); };
    if (k >= end) return false;
    const bool marked = is_one_of(tokens[k], U"=:") || stating(k);
    // "times on machine 2 = [..]", "on machine 1 are 3, 2, 5": the numbered
    // noun ends the name; "machine B times 2, 7, 4": a name closed by its
    // list alone names it as one closed by "=" does.
    return (marked && list_at(k + 1)) || (k > at && list_at(k)) ||
           (k == at && tokens[k].kind == TokenKind::List);
}

bool small_index(const QuestionToken& token) {
    return token.kind == TokenKind::Number && token.spaced && token.text.size() <= 2 &&
           std::ranges::all_of(token.text, [](char c) { return c >= '0' && c <= '9'; });
}

// A single capital letter of the first few that labels one of several
// things ("machine A", "machine B").
bool letter_index(const QuestionToken& token) {
    // "machine B's times": the owner's "'s" leaves the letter the label.
    const bool owned = token.text.size() == 3 && token.lower.ends_with("'s");
    return token.kind == TokenKind::Word && token.spaced && (token.text.size() == 1 || owned) &&
           token.text[0] >= 'A' && token.text[0] <= 'F';
}

// Whether an owner's "'s" is glued right after the number at `at` ("machine
// 2's"), which the tokens write apart: "'" and the word "s".
bool owned_number(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at) {
    return at + 2 < end && tokens[at].kind == TokenKind::Number && tokens[at + 1].text == "'" &&
           !tokens[at + 1].spaced && tokens[at + 2].lower == "s" && !tokens[at + 2].spaced &&
           (at + 3 >= end || tokens[at + 3].spaced || tokens[at + 3].kind == TokenKind::Symbol);
}

}  // namespace

bool is_owner_mark(std::span<const QuestionToken> tokens, std::size_t at) {
    return (at >= 1 && owned_number(tokens, tokens.size(), at - 1)) ||
           (at >= 2 && tokens[at].lower == "s" && owned_number(tokens, tokens.size(), at - 2));
}

bool is_ordinal_suffix(std::span<const QuestionToken> tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 4> SUFFIXES = {"st", "nd", "rd", "th"};
    return at > 0 && tokens[at].kind == TokenKind::Word && !tokens[at].spaced &&
           in_table(SUFFIXES, tokens[at].lower) && small_index(tokens[at - 1]);
}

// Whether the "second" at `at` is the ordinal ("the second unit is 8", "[3,
// 6, 1] on the second", "on a second machine"): "the" before it, or a word
// after it with no number before it, nor a "per", "a", "every" or "/" after
// a number ("4 a second", "2/second and").
bool ordinal_second(std::span<const QuestionToken> tokens, std::size_t at) {
    if (tokens[at].lower != "second") return false;
    if (at > 0 && tokens[at - 1].lower == "the") return true;
    if (at + 1 >= tokens.size() || tokens[at + 1].kind != TokenKind::Word) return false;
    const auto number = [&](std::size_t k) {
        return tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List;
    };
    if (at == 0) return true;
    if (number(at - 1)) return false;
    static constexpr std::array<std::string_view, 6> OPENERS = {"per", "a",    "an",
                                                                "every", "each", "/"};
    return !(in_table(OPENERS, tokens[at - 1].lower) && at >= 2 && number(at - 2));
}

std::string list_name_index(std::span<const QuestionToken> tokens, std::size_t end,
                            std::size_t at) {
    // "machine B times = [..]": a capital letter numbers the thing as its
    // place in the alphabet does, as "machine 2" would.
    if (at > 0 && at < end && letter_index(tokens[at]) && is_index_noun(tokens[at - 1]) &&
        (names_list_from(tokens, end, at + 1) ||
         (tokens[at].lower.ends_with("'s") && list_starts_at(tokens, end, at + 1)))) {
        std::string indexed = tokens[at - 1].lower;
        indexed.push_back(static_cast<char>('1' + (tokens[at].text[0] - 'A')));
        return indexed;
    }
    // "first machine [..]", "third machine times = [..]": the ordinal word
    // numbers the noun after it as "1st" does.
    static constexpr std::array<std::string_view, 5> ORDINALS = {"first", "second", "third",
                                                                 "fourth", "fifth"};
    // "the second machine's times are [..]": the owner's "'s" numbers the
    // noun all the same.
    // "the second machine's times are 2, 7, 4 and the first's 5, 3, 8": an
    // owner's ordinal whose noun is left out numbers the noun an ordinal
    // numbered before it.
    if (at + 1 < end && tokens[at].kind == TokenKind::Word && tokens[at].lower.ends_with("'s")) {
        const std::string_view word = std::string_view(tokens[at].lower).substr(0, tokens[at].lower.size() - 2);
        const auto ordinal = std::ranges::find(ORDINALS, word);
        const std::size_t next = at + 1 < end && (is_one_of(tokens[at + 1], U"=:") ||
                                                  (tokens[at + 1].kind == TokenKind::Word &&
                                                   (tokens[at + 1].lower == "are" || tokens[at + 1].lower == "is")))
                                     ? at + 2
                                     : at + 1;
        if (ordinal != ORDINALS.end() && list_starts_at(tokens, end, next))
            for (std::size_t k = at; k >= 2; --k) {
                QuestionToken noun = tokens[k - 1];
                if (noun.lower.ends_with("'s")) {
                    noun.lower.resize(noun.lower.size() - 2);
                    noun.text.resize(noun.text.size() - 2);
                }
                if (in_table(ORDINALS, tokens[k - 2].lower) && noun.spaced && is_index_noun(noun) &&
                    time_basis(noun.lower).empty())
                    return noun.lower + static_cast<char>('1' + (ordinal - ORDINALS.begin()));
            }
    }
    if (at + 2 < end && tokens[at].kind == TokenKind::Word) {
        QuestionToken noun = tokens[at + 1];
        if (noun.lower.ends_with("'s")) {
            noun.lower.resize(noun.lower.size() - 2);
            noun.text.resize(noun.text.size() - 2);
        }
        if (const auto ordinal = std::ranges::find(ORDINALS, tokens[at].lower);
            ordinal != ORDINALS.end() && noun.spaced && is_index_noun(noun) &&
            time_basis(noun.lower).empty() && names_list_from(tokens, end, at + 1))
            return noun.lower + static_cast<char>('1' + (ordinal - ORDINALS.begin()));
    }
    if (at >= end || !small_index(tokens[at])) return {};
    // "machine 1 times = [..]"; "machine 2's times are [..]", "machine 1's
    // are [..]": the owner's "'s" is no word of the name. It closes the name
    // as "=" does: "machine 2's 2, 7, 4" is machine 2's list.
    const bool owned = owned_number(tokens, end, at);
    const std::size_t named_from = owned ? at + 3 : at + 1;
    if (at > 0 && named_from + 1 < end && is_index_noun(tokens[at - 1]) &&
        (names_list_from(tokens, end, named_from) || (owned && list_starts_at(tokens, end, named_from))))
        return tokens[at - 1].lower + tokens[at].text;
    // "1st machine times = [..]"
    if (at + 3 < end && is_ordinal_suffix(tokens, at + 1) && tokens[at + 2].spaced &&
        is_index_noun(tokens[at + 2]) && names_list_from(tokens, end, at + 2))
        return tokens[at + 2].lower + tokens[at].text;
    return {};
}

bool name_index_at(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at) {
    return !list_name_index(tokens, end, at).empty();
}

bool label_index_at(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at) {
    if (at == 0 || at + 2 >= end || !small_index(tokens[at])) return false;
    const QuestionToken& noun = tokens[at - 1];
    // One thing of many: a singular noun that opens its clause.
    if (!is_index_noun(noun) || noun.lower.ends_with('s') || !time_basis(noun.lower).empty())
        return false;
    if (at >= 2 && !is_context_break(tokens[at - 2]) && !is_joining_word(tokens[at - 2]))
        return false;
    // The value's own name or verb, never a function word ("of size 4 is 1.2").
    const QuestionToken& word = tokens[at + 1];
    if (word.kind != TokenKind::Word || !word.spaced || !plain_word(word) ||
        is_stop_word(word.lower) || is_joining_word(word) || is_scale_word(word) ||
        !time_basis(word.lower).empty())
        return false;
    std::size_t v = at + 2;
    if (v + 1 < end && is_one_of(tokens[v], U"=:")) ++v;
    if (v + 1 < end && is_currency_sign(tokens[v]) && !tokens[v + 1].spaced) ++v;
    if (tokens[v].kind != TokenKind::Number) return false;
    // The question numbers more than one of the kind ("unit 1 ... unit 50"):
    // the noun is a label then, not the name of one value ("usl 40 lsl 30").
    for (std::size_t k = 0; k + 1 < end; ++k)
        if (k != at - 1 && tokens[k].kind == TokenKind::Word && tokens[k].lower == noun.lower &&
            tokens[k + 1].kind == TokenKind::Number && tokens[k + 1].text != tokens[at].text)
            return true;
    return false;
}

bool slash_reads_per(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at) {
    // A unit of time's symbol is a word there, however short ("4/h", "5/s").
    if (at == 0 || at + 1 >= end || !is_one_of(tokens[at], U"/") ||
        tokens[at + 1].kind != TokenKind::Word ||
        (!plain_word(tokens[at + 1]) && time_unit_symbol_basis(tokens[at + 1].text).empty()))
        return false;
    const QuestionToken& before = tokens[at - 1];
    if (before.kind == TokenKind::Number) return true;
    return before.kind == TokenKind::Word &&
           (is_count_or_currency(before.lower) || !time_basis(before.lower).empty());
}

namespace {

// Whether the value written from `at` (a number, or a currency sign glued to
// one) is named apart by the noun right after it ("250 working days", "100
// ordering cost"): a value of its own, never one writing with a number a comma
// or "and" joins to it.
bool named_apart(Tokens tokens, std::size_t end, std::size_t at, const NeighbourWords& known) {
    if (!known.names || at >= end) return false;
    if (priced_number_at(tokens, end, at)) ++at;
    if (tokens[at].kind != TokenKind::Number) return false;
    return named_by_noun(tokens.first(end), at, thousands_last(tokens, end, at), *known.names);
}

// Whether `joint` joins two values that each stand apart: a comma or "and"
// before a value named apart by its noun. "20 or 30", "8 dollars and 50"
// stay one writing.
bool joins_values_apart(Tokens tokens, std::size_t end, std::size_t joint,
                        const NeighbourWords& known) {
    const QuestionToken& token = tokens[joint];
    return (token.lower == "and" || is_symbol(token, ",")) &&
           named_apart(tokens, end, joint + 1, known);
}

// What stands before the writing that starts at `first` and may change its
// value: the first token of it, or `first` when the number opens cleanly. A
// number opens the question, follows a word other than a bound, "=", ":", ",",
// an opening bracket or quote, a currency sign, or a sentence's end.
std::size_t unclean_before(Tokens tokens, std::size_t first, const NeighbourWords& known) {
    if (first == 0) return first;
    const QuestionToken& before = tokens[first - 1];
    const bool two_numbers = first >= 2 && tokens[first - 2].kind == TokenKind::Number &&
                             !joins_values_apart(tokens, tokens.size(), first - 1, known) &&
                             !(first >= 3 && is_symbol(tokens[first - 3], "^")) &&
                             !(before.kind == TokenKind::Symbol && is_one_of(before, U".;?!"));
    switch (before.kind) {
        case TokenKind::Word: {
            if (const std::size_t bound = bound_before(tokens, first)) return first - bound;
            if (two_numbers && (is_joining_word(before) || !plain_word(before))) return first - 2;
            if (!tokens[first].spaced || is_scale_word(before)) return first - 1;
            // "sqrt (9)": a function works on its bracket, spaced or not.
            if (is_function_name(before) && is_one_of(tokens[first], U"(")) return first - 1;
            return first;
        }
        case TokenKind::Number:
        case TokenKind::List:
            return first - 1;
        case TokenKind::Symbol: {
            if (two_numbers && !is_one_of(before, U"=:")) return first - 2;
            // "50:30": a colon between two numbers makes neither a value.
            if (two_numbers && is_one_of(before, U":") && !before.spaced && !tokens[first].spaced)
                return first - 2;
            if (is_one_of(before, U"=:,") || is_one_of(before, CURRENCY)) return first;
            // A bracket or a quote wraps the number: what stands before the
            // wrapper works on the number as if written against it ("-(1200)",
            // "sqrt(50)", "~\"20\"").
            if (is_one_of(before, OPENERS)) {
                const std::size_t outside = unclean_before(tokens, first - 1, known);
                return outside == first - 1 ? first : outside;
            }
            if (is_one_of(before, U".;?!") && tokens[first].spaced) return first;
            std::size_t k = first - 1;
            while (k > 0 && !tokens[k].spaced)
                --k;
            return k;
        }
    }
    return first;
}

// Whether an opening mark of the same kind stands before `first`.
bool opened_before(Tokens tokens, std::size_t first, const QuestionToken& closing) {
    static constexpr std::u32string_view CLOSERS = U")]}\"'";
    const char32_t c = unicode::decode_utf8(closing.text, 0).code_point;
    const std::size_t kind = CLOSERS.find(c);
    if (kind == std::u32string_view::npos) return false;
    for (std::size_t k = first; k-- > 0;)
        if (tokens[k].kind == TokenKind::Symbol &&
            unicode::decode_utf8(tokens[k].text, 0).code_point == OPENERS[kind])
            return true;
    return false;
}

// Whether a bracket at `at` opens an aside that names a value of its own
// ("(budget: 125)", "(target = 0.9)", "(was 4821 last year)"): words, then
// "=" or ":" or nothing, then a value.
bool opens_named_aside(Tokens tokens, std::size_t end, std::size_t at) {
    if (!is_one_of(tokens[at], U"(") || !tokens[at].spaced) return false;
    // "(σ = 8)": a spread is named by its letter however short.
    if (spread_in_aside(tokens, end, at) != end) return true;
    // "(est. 18)", "(i.e. 8)": a word cut short keeps its point.
    const auto word_at = [&](std::size_t i) {
        const QuestionToken& token = tokens[i];
        if (token.kind == TokenKind::Word) return plain_word(token) || sets_value_beside(token);
        return i > at + 1 && !token.spaced && is_one_of(token, U".") && tokens[i - 1].kind == TokenKind::Word;
    };
    std::size_t k = at + 1;
    while (k < end && k < at + 6 && word_at(k))
        ++k;
    if (k == at + 1 || k >= end) return false;
    if (is_one_of(tokens[k], U"=:")) ++k;
    return k < end && (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List ||
                       priced_number_at(tokens, end, k));
}

// The last token of an aside at `at` that replaces the value before it
// ("12500 (now 10000)", "(corrected: 0.7)", "(revised to 10000)", "(since
// May: 1000)"), its closing bracket included; `at` when the bracket holds no
// such aside. An aside that only dates a value ("(was 4821)", "(4 last
// year)") or sets another beside it ("(or 30)") replaces nothing.
std::size_t replacing_aside(Tokens tokens, std::size_t end, std::size_t at) {
    const ValueAside aside = value_aside(tokens, end, at);
    return aside.says == AsideSays::Replaces ? aside.close : at;
}

// What stands after the writing that ends at `last` and may change its value:
// the last token of it, or `last` when the number closes cleanly. A number
// closes the question or a clause, a bracket or quote opened before it, or is
// followed by "%", a currency sign, a unit, "/" or "-" joining a word, or a
// plain word, none of them a scale or a bound.
std::size_t unclean_after(Tokens tokens, std::size_t end, std::size_t first, std::size_t last,
                          const NeighbourWords& known) {
    const std::size_t n = last + 1;
    if (n >= end) return last;
    const QuestionToken& next = tokens[n];
    const bool apart = joins_values_apart(tokens, end, n, known);
    const bool number_next = n + 1 < end && tokens[n + 1].kind == TokenKind::Number && !apart;
    const bool value_next = number_next || (priced_number_at(tokens, end, n + 1) && !apart);
    switch (next.kind) {
        case TokenKind::Word: {
            if (is_scale_word(next)) return n;
            if (const std::size_t bound = bound_after(tokens, end, n)) return n + bound - 1;
            // "0.63 I mean 0.7": taken back.
            if (const std::size_t taken_back = correction_after(tokens, end, n))
                return n + taken_back - 1;
            if (read_unit_after(tokens, end, last)) return last;
            if (value_next && (is_joining_word(next) || !plain_word(next))) return n + 1;
            if (!next.spaced || !plain_word(next)) return n;
            return last;
        }
        case TokenKind::Number:
        case TokenKind::List:
            return n;
        case TokenKind::Symbol: {
            if (is_one_of(next, U"%") || is_one_of(next, CURRENCY)) return last;
            if (is_one_of(next, U"/-") && !next.spaced && n + 1 < end && !tokens[n + 1].spaced &&
                tokens[n + 1].kind == TokenKind::Word && plain_word(tokens[n + 1]))
                return last;
            // "1200 / year", "1200 /yr": a slash before a word is "per", its
            // word judged as the word after "per" is.
            if (slash_reads_per(tokens, end, n)) return last;
            // What stands after the closing wrapper works on the number as
            // if written against it ("(1200)/2", "(50)%", "(1200) (est.)").
            if (is_one_of(next, U")]}\"'") && opened_before(tokens, first, next)) {
                if (n + 1 < end &&
                    (is_one_of(tokens[n + 1], U"%") || is_one_of(tokens[n + 1], CURRENCY)))
                    return n + 1;
                const std::size_t outside = unclean_after(tokens, end, first, n, known);
                return outside == n ? last : outside;
            }
            if (is_one_of(next, CLAUSE_MARKS)) {
                std::size_t k = n;
                while (k + 1 < end && !tokens[k + 1].spaced && is_one_of(tokens[k + 1], U"."))
                    ++k;
                const bool sentence = is_one_of(next, U".;?!");
                if (k + 1 >= end) return last;
                // "9695... 10" trails off into another value rather than ending
                // a sentence: one writing, as "9695 … 10" is.
                if (k > n && (tokens[k + 1].kind == TokenKind::Number ||
                              priced_number_at(tokens, end, k + 1)))
                    return k + 1;
                // "26.25, now 21", "2000, or maybe 2500": taken back or doubled;
                // a semicolon or a trailing-off ends no sentence before one
                // ("9207; correction: 36", "3726... I mean 8").
                if (!sentence || k > n || is_one_of(next, U";"))
                    if (const std::size_t taken_back = correction_after(tokens, end, k + 1))
                        return k + taken_back;
                if (value_next && !sentence) return n + 1;
                if (tokens[k + 1].spaced || (is_one_of(tokens[k + 1], U")]}\"'") &&
                                             opened_before(tokens, first, tokens[k + 1])))
                    return last;
                return k;
            }
            // "12500 (now 10000)": the value is taken back, as after "now".
            if (const std::size_t replaced = replacing_aside(tokens, end, n); replaced != n)
                return replaced;
            // "100 (budget: 125)": an aside naming a value of its own.
            if (opens_named_aside(tokens, end, n)) return last;
            return number_next ? n + 1 : n;
        }
    }
    return last;
}

constexpr std::size_t CLEAN = static_cast<std::size_t>(-1);

bool is_own(const QuestionToken& token, const NeighbourWords& known) {
    return known.own && is_own_word(token, *known.own);
}

// A word the walks take as known: neutral, a count or currency, or a time
// word (whose basis the caller judges).
bool neutral_or_count(const QuestionToken& token) {
    return is_value_neutral(token.lower) || is_count_or_currency(token.lower);
}

// Whether a number with `noun` right after it counts things of its own
// ("20 chairs"), no part of a sum of money or a time ("and 50 cents", "and
// 30 minutes").
bool counts_things_apart(const QuestionToken& noun) {
    return noun.kind == TokenKind::Word && noun.spaced && plain_word(noun) && !is_stop_word(noun.lower) &&
           !neutral_or_count(noun) && time_basis(noun.lower).empty() && !is_scale_word(noun) &&
           !is_number_word(noun);
}

bool is_question_word(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 9> WORDS = {
        "what", "whats", "which", "how", "find", "compute", "calculate", "determine", "obtain"};
    return std::ranges::find(WORDS, token.lower) != WORDS.end();
}

// Whether the marks from `at` close the question: closing brackets and
// quotes up to its end; or, where `sentence`, up to a ".", "?" or "!" among
// them that a space follows, which closes the sentence.
bool closes_at(Tokens tokens, std::size_t end, std::size_t at, bool sentence) {
    bool marked = false;  // a ".", "?" or "!" passed
    for (std::size_t i = at; i < end; ++i) {
        const QuestionToken& token = tokens[i];
        if (sentence && marked && token.spaced) return true;
        if (token.kind != TokenKind::Symbol) return false;
        if (is_one_of(token, U".?!"))
            marked = true;
        else if (!is_one_of(token, U")]}\"'"))
            return false;
    }
    return true;
}

// Whether the words from the capability's word at `at` name something: they
// run, through words of the capability, function words, counts and "per"
// phrases, up to a value or its "=" or ":" (an input's name), or, after a
// question word ("what is the EOQ?"), to the end of the clause (the asked
// result's name).
bool begins_name(Tokens tokens, std::size_t end, std::size_t at, const NeighbourWords& known,
                 bool asked, bool list) {
    for (std::size_t i = at; i < end; ++i) {
        const QuestionToken& token = tokens[i];
        if (token.kind == TokenKind::Number || token.kind == TokenKind::List) return true;
        if (token.kind == TokenKind::Symbol) {
            if (is_one_of(token, U"-/") && !token.spaced && i + 1 < end && !tokens[i + 1].spaced &&
                tokens[i + 1].kind == TokenKind::Word)
                continue;
            if (is_one_of(token, U"=:")) return true;
            // The question's last words ("... with shifts.") name what it is
            // about; after a list, its sentence's last words do ("[..] in
            // series. System reliability?"): the next sentence is no part of
            // a list's neighbourhood, and no words there place it.
            return closes_at(tokens, end, i, list) ||
                   (asked && (is_one_of(token, CLAUSE_MARKS) || is_one_of(token, U")]}\"'")));
        }
        if (changes_value(tokens, i) || is_scale_word(token) || is_sign_word(token)) return false;
        // "shifts is a dozen": the name, then what is stated for it.
        if (i > at && (token.lower == "is" || token.lower == "are" || token.lower == "of"))
            return true;
        if (token.lower == "per" || token.lower == "every") continue;
        if (!(is_own(token, known) || neutral_or_count(token) ||
              !time_basis(token.lower).empty()))
            return false;
    }
    return true;
}

bool opens_purpose(Tokens tokens, std::size_t end, std::size_t at);

// Whether the words from `at` are a name that runs, through plain words, to
// a value or its "=" or ":": the name of another value.
bool opens_next_value(Tokens tokens, std::size_t end, std::size_t at) {
    for (std::size_t i = at; i < end && i < at + 6; ++i) {
        const QuestionToken& token = tokens[i];
        if (token.kind == TokenKind::Number || token.kind == TokenKind::List)
            return i > at;
        // "... and holding cost $6": a currency sign opens that value.
        if (token.kind == TokenKind::Symbol)
            return i > at && (is_one_of(token, U"=:") || priced_number_at(tokens, end, i));
        // "... and mean time to repair is 10": "to" before a plain word is
        // a word of the name ("time to repair"), no range of two values.
        const bool joins = is_joining_word(token) && token.lower != "times" &&
                           !(token.lower == "to" && opens_purpose(tokens, end, i + 1));
        if (changes_value(tokens, i) || is_scale_word(token) || is_sign_word(token) ||
            bound_after(tokens, end, i) || joins || !plain_word(token))
            return false;
    }
    return false;
}

bool names_subunit(Tokens tokens, std::size_t first, std::size_t last);

// "20 customers", "15 boxes of gloves": the things a number counts, written
// right after it. The last token of them, or `last` where none follow.
std::size_t counted_things(Tokens tokens, std::size_t end, std::size_t last) {
    const auto thing = [&](std::size_t k) {
        return k < end && tokens[k].kind == TokenKind::Word && tokens[k].spaced &&
               plain_word(tokens[k]) && !is_number_word(tokens[k]) && !is_scale_word(tokens[k]) &&
               !is_sign_word(tokens[k]) && !changes_value(tokens, k) &&
               !is_value_neutral(tokens[k].lower) && time_basis(tokens[k].lower).empty() &&
               !is_joining_word(tokens[k]) && tokens[k].lower != "per" && tokens[k].lower != "every";
    };
    if (!thing(last + 1)) return last;
    std::size_t k = last + 1;
    if (k + 2 < end && tokens[k + 1].lower == "of" && thing(k + 2)) k += 2;
    return k;
}

// "10 customers/hr", "12 cars/h": a slash glued between the things a rate
// counts and a unit of time reads "per", as it does after a number.
std::string_view time_unit_after_number(const QuestionToken& token);

bool slash_after_things(Tokens tokens, std::size_t end, std::size_t at) {
    return at > 0 && at + 1 < end && is_symbol(tokens[at], "/") && !tokens[at].spaced &&
           !tokens[at + 1].spaced && tokens[at - 1].kind == TokenKind::Word &&
           tokens[at + 1].kind == TokenKind::Word && !time_unit_after_number(tokens[at + 1]).empty();
}

// "20 customers per hour", "15 boxes of gloves a day", "8 customers arrive
// per hour": the things a rate counts, and what they do, written between the
// number that ends at `last` and its time unit. The last token of them, or
// `last` where no such writing follows.
std::size_t counted_by_rate(Tokens tokens, std::size_t end, std::size_t last) {
    std::size_t k = counted_things(tokens, end, last);
    if (k == last) return last;
    // The verb the counted things do is what the rate counts.
    if (k + 1 < end && tokens[k + 1].kind == TokenKind::Word &&
        is_value_stating_verb(tokens[k + 1].lower))
        ++k;
    const std::size_t opener = k + 1;
    // "8,000 bearings annually", "20 cars hourly": a frequency word right
    // after the things counts them per its time as "a year" does.
    // An adverb closing the clause, never an adjective opening the next
    // name ("3 presses daily output 40").
    if (opener < end && tokens[opener].kind == TokenKind::Word && tokens[opener].spaced &&
        tokens[opener].lower.ends_with("ly") && !time_basis(tokens[opener].lower).empty() &&
        (opener + 1 >= end || tokens[opener + 1].kind == TokenKind::Symbol ||
         tokens[opener + 1].lower == "and" || tokens[opener + 1].lower == "but"))
        return k;
    if (opener + 1 >= end || tokens[opener + 1].kind != TokenKind::Word ||
        time_unit_after_number(tokens[opener + 1]).empty())
        return last;
    const std::string& w = tokens[opener].lower;
    const bool rate = ((w == "per" || w == "every" || w == "a" || w == "an" || w == "each") &&
                       !time_basis(tokens[opener + 1].lower).empty()) ||
                      slash_after_things(tokens, end, opener);
    return rate ? k : last;
}

// "annual demand is 3,600 boxes of screws.": where a name before states the
// value, the things it counts, written as a plural noun of another noun that
// closes the value's clause, say what the value is of and leave it as it is;
// a lone word ("9 gus", "500 milliards") may be a unit or a scale the reader
// does not know, and a part of a currency unit ("20 cents") is no such
// thing. With no
// name before ("3 defects in 200 invoices") the noun may be the only name
// the value has, and stays unknown; a word of the capability ("c = 3
// servers", "setup cost = 75 runs") names a value, never what one counts.
// The last token of them, or `last`.
std::size_t counted_to_clause_end(Tokens tokens, std::size_t end, std::size_t last,
                                  const NeighbourWords& known) {
    static constexpr std::array<std::string_view, 5> STATING = {"is", "are", "was", "were", "be"};
    // The number's own first token: "3,600" is written in three.
    std::size_t first = last;
    while (first > 0 && !tokens[first].spaced &&
           (tokens[first - 1].kind == TokenKind::Number || is_one_of(tokens[first - 1], U",.")))
        --first;
    const QuestionToken* before = first > 0 ? &tokens[first - 1] : nullptr;
    const bool named_before =
        before && (is_one_of(*before, U"=:") ||
                   (before->kind == TokenKind::Word && in_table(STATING, before->lower)));
    const std::size_t k = counted_things(tokens, end, last);
    if (!named_before || k != last + 3 || !tokens[last + 1].lower.ends_with('s') ||
        names_subunit(tokens, last + 1, k))
        return last;
    for (std::size_t j = last + 1; j <= k; ++j)
        if (is_own(tokens[j], known)) return last;
    const bool closes =
        k + 1 >= end || is_context_break(tokens[k + 1]) || tokens[k + 1].lower == "and";
    return closes ? k : last;
}

// Whether a verb that states a value stands right before the number at
// `at`, its currency sign or code between ("costs $100", "takes 5").
bool stated_by_verb(Tokens tokens, std::size_t at) {
    std::size_t k = at;
    while (k > 0 && (is_one_of(tokens[k - 1], CURRENCY) ||
                     (tokens[k - 1].kind == TokenKind::Word && is_currency_word(tokens[k - 1].lower))))
        --k;
    return k > 0 && tokens[k - 1].kind == TokenKind::Word && is_value_stating_verb(tokens[k - 1].lower);
}

// Whether "to" before `at` opens a clause of purpose: a plain word follows,
// not a number, a number in words, a scale, a sign or an operation ("100 to
// 200", "to double").
bool opens_purpose(Tokens tokens, std::size_t end, std::size_t at) {
    if (at >= end || tokens[at].kind != TokenKind::Word) return false;
    const QuestionToken& word = tokens[at];
    return plain_word(word) && !is_number_word(word) && !is_scale_word(word) &&
           !is_sign_word(word) && !changes_value(tokens, at) && !is_value_neutral(word.lower) &&
           time_basis(word.lower).empty();
}

// Whether the words from `at` are a clause's subject and a verb that states
// a value ("it costs", "holding one unit costs", "the teller serves"): a few
// plain words, then the verb, before any mark or value.
bool states_next_value(Tokens tokens, std::size_t end, std::size_t at) {
    for (std::size_t i = at; i < end && i < at + 8; ++i) {
        const QuestionToken& token = tokens[i];
        if (token.kind != TokenKind::Word) return false;
        if (is_value_stating_verb(token.lower)) return true;
        if (is_scale_word(token) || is_sign_word(token) || changes_value(tokens, i)) return false;
    }
    return false;
}

// The words after a number's writing that ends at `last`, up to what ends its
// neighbourhood: a clause mark, "=" or another mark, another value, a word of
// the capability (a name the reader places by) or the end. The farthest
// unclean token, or CLEAN when every word there is known; the time bases it
// passes are added to `bases`, and `reach` moves to the farthest of them;
// `things` is set where the words right after it are the things it counts
// up to its clause's end ("= 3,600 boxes of screws").
// Whether the time word at `at` is one "last", "this" or "past" picks
// ("last week", "this year"): the time a clause is set at, no basis.
bool time_picked(Tokens tokens, std::size_t at) {
    return at > 0 && !time_basis(tokens[at].lower).empty() && tokens[at - 1].kind == TokenKind::Word &&
           (tokens[at - 1].lower == "last" || tokens[at - 1].lower == "this" || tokens[at - 1].lower == "past");
}

// Whether a time word after this one is what a count is per ("per hour",
// "an hour", "/h"), not a length of time ("12 days").
bool counted_per(const QuestionToken& token) {
    return token.lower == "per" || token.lower == "a" || token.lower == "an" || token.lower == "every" ||
           token.lower == "each" || is_symbol(token, "/");
}

// Whether a verb counts the number ending at `last`, the words saying how it
// is taken between ("arrive at 8", "arrive at a rate of 8").
bool counted_by_verb(Tokens tokens, std::size_t last) {
    static constexpr std::array<std::string_view, 7> HOW = {"at", "a", "an", "of", "rate", "average", "mean"};
    std::size_t k = last;
    while (k > 0 && tokens[k].kind == TokenKind::Number && tokens[k - 1].kind == TokenKind::Number)
        --k;
    for (std::size_t words = 0; k > 0 && words < 4 && tokens[k - 1].kind == TokenKind::Word &&
                                in_table(HOW, tokens[k - 1].lower);
         ++words)
        --k;
    return k > 0 && tokens[k - 1].kind == TokenKind::Word && is_value_stating_verb(tokens[k - 1].lower);
}

// Whether a place opens at `at` ("at a single server", "to the desk"): a
// word of place, an article, at most two plain words and no number.
bool place_phrase_after(Tokens tokens, std::size_t end, std::size_t at) {
    static constexpr std::array<std::string_view, 4> PLACES = {"at", "to", "into", "in"};
    static constexpr std::array<std::string_view, 3> ARTICLES = {"a", "an", "the"};
    if (at + 2 >= end || !in_table(PLACES, tokens[at].lower) || !in_table(ARTICLES, tokens[at + 1].lower))
        return false;
    std::size_t k = at + 2;
    for (; k < end && k < at + 5 && tokens[k].kind == TokenKind::Word && plain_word(tokens[k]) &&
           !is_stop_word(tokens[k].lower) && !is_scale_word(tokens[k]) && !is_number_word(tokens[k]) &&
           time_basis(tokens[k].lower).empty();
         ++k) {
    }
    return k > at + 2;
}

std::size_t unknown_after(Tokens tokens, std::size_t end, std::size_t last,
                          const NeighbourWords& known, bool list, bool by_noun,
                          std::vector<std::string_view>& bases, std::vector<std::string>& per,
                          std::size_t& reach, bool after_verb = false, bool* things = nullptr) {
    std::size_t i = last + 1;
    if (const std::optional<UnitReading> unit = read_unit_after(tokens, end, last)) {
        // A unit of no dimension that scales the number ("ppm", "ppb") reads
        // as the bare number: the value would not be the one written.
        const bool scales = unit->unit.dim == units::Dimensions{} &&
                            (unit->unit.scale != 1.0 || unit->unit.offset != 0.0);
        if (scales && unit->unit_text != "%") return last + unit->used;
        i += unit->used;
    } else if (i < end && (is_one_of(tokens[i], U"%") || is_one_of(tokens[i], CURRENCY))) {
        ++i;
    }
    // "12 defects", "250 working days per year": a noun that names an input,
    // written right after the number, names the number; its words are no
    // time basis of it, and the words after it up to the clause's end
    // ("opportunities for a defect in each unit") say more of that noun.
    // A noun that begins the name of a value after it ("21 defects in 500
    // units") is read as that name.
    const bool after_percent = i == last + 2 && is_symbol(tokens[last + 1], "%") && !tokens[last + 1].spaced;
    const bool noun = by_noun && (i == last + 1 || after_percent) &&
                      !begins_name(tokens, end, i, known, false, list);
    if (noun) i = noun_after(tokens.first(end), last, known.names->known).last + 1;
    else if (i == last + 1 && i < end && (!list || !is_own(tokens[i], known))) {
        i = counted_by_rate(tokens, end, last) + 1;
        if (i == last + 1) {
            i = counted_to_clause_end(tokens, end, last, known) + 1;
            if (things) *things = i != last + 1;
        }
    }
    // "per year", "per unit", "per order", "/ year": the word after the mark
    // at `at` is judged against the meaning of the input the number goes on;
    // "per" with any other word is unknown.
    const auto per_phrase = [&](std::size_t at) {
        const QuestionToken* what = at + 1 < end ? &tokens[at + 1] : nullptr;
        if (!what || what->kind != TokenKind::Word) return false;
        std::string_view basis = time_basis(what->lower);
        if (basis.empty()) basis = time_unit_symbol_basis(what->text);
        if (!basis.empty()) {
            bases.push_back(basis);
            reach = at + 1;
            return true;
        }
        if ((is_count_or_currency(what->lower) || is_own(*what, known)) && !is_scale_word(*what) &&
            !bound_after(tokens, end, at + 1)) {
            per.emplace_back(what->lower);
            reach = at + 1;
            return true;
        }
        return false;
    };
    // An unknown word is passed over, so that the doubt names every word of
    // the writing up to where the neighbourhood ends.
    std::size_t farthest = CLEAN;
    bool asked = false;  // a question word passed: the words after it name the result
    // "costs $100 to place", "it costs $6 to hold one unit for a year",
    // "takes 5 days to deliver": after a verb that states the value, a clause
    // of purpose says what the value is for, not how much it is; its words
    // leave the value as it is, though a scale, sign, bound, ratio or
    // operation there still changes it.
    bool purpose = false;
    for (; i < end; ++i) {
        const QuestionToken& token = tokens[i];
        switch (token.kind) {
            case TokenKind::Number:
            case TokenKind::List:
                return farthest;
            case TokenKind::Symbol:
                if (i > last + 1 && slash_after_things(tokens, end, i) && per_phrase(i)) {
                    ++i;
                    continue;
                }
                // "3-month", "12-thousand": the glued word is judged as a neighbour;
                // a time unit's symbol after a slash ("4/h") is the rate's "per".
                if (is_one_of(token, U"-/") && !token.spaced && glued(tokens, end, i + 1) &&
                    tokens[i + 1].kind == TokenKind::Word &&
                    (plain_word(tokens[i + 1]) || !slash_reads_per(tokens, end, i))) {
                    // "$100/order": a word of the capability after a slash
                    // that reads "per" is a "per" phrase, judged against the
                    // input's meaning as "100 per order" is.
                    if (is_symbol(token, "/") && is_own(tokens[i + 1], known) &&
                        slash_reads_per(tokens, end, i) && per_phrase(i))
                        ++i;
                    continue;
                }
                // "1200 / year", "1200 /yr": a slash set apart reads as "per".
                if (slash_reads_per(tokens, end, i)) {
                    if (!per_phrase(i)) farthest = i + 1;
                    ++i;
                    continue;
                }
                if (is_one_of(token, CURRENCY) || is_one_of(token, U")]}\"'")) continue;
                // "5 per hour (make that 6)", "5 per hour, I mean 6": the words
                // beside a value hide no aside that takes it back.
                if (const std::size_t replaced = replacing_aside(tokens, end, i); replaced != i)
                    return replaced;
                if (is_one_of(token, U",;"))
                    if (const std::size_t taken_back = correction_after(tokens, end, i + 1))
                        return i + taken_back;
                // "2 min, 3 min and 4 min", "2 hours, 3 hours": the first of a
                // series written with its words is one value of several, no
                // value of its own.
                if (is_one_of(token, U",") && i > last + 1) {
                    // The series runs through each item written with the same
                    // words and nothing after them, its last one included: one
                    // written with more ("12 hours MTTR", "50 units of scrap")
                    // is a value of its own.
                    const std::size_t words = i - last - 1;
                    const auto item_at = [&](std::size_t n) {
                        const std::size_t after = n + words + 1;
                        return n + words < end && tokens[n].kind == TokenKind::Number &&
                               std::ranges::all_of(std::views::iota(std::size_t{1}, words + 1),
                                                   [&](std::size_t w) {
                                                       return tokens[n + w].lower == tokens[last + w].lower;
                                                   }) &&
                               (after >= end || is_one_of(tokens[after], U",;.?!)") ||
                                tokens[after].lower == "and" || tokens[after].lower == "or");
                    };
                    std::size_t through = last;
                    for (std::size_t k = i; k < end && (is_one_of(tokens[k], U",") ||
                                                        (k > i && tokens[k].lower == "and"));) {
                        std::size_t n = k + 1;
                        if (n < end && tokens[n].lower == "and") ++n;
                        if (!item_at(n)) break;
                        through = n + words;
                        k = through + 1;
                    }
                    if (through != last) return through;
                }
                return farthest;
            case TokenKind::Word:
                break;
        }
        if (const std::size_t bound = bound_after(tokens, end, i)) return i + bound - 1;
        // "took 100 hours last month": the time the clause is set at, no
        // basis of the value and no word changing it.
        if (i + 1 < end && time_picked(tokens, i + 1)) {
            ++i;
            continue;
        }
        // "variable cost = 15 per unit now", "is 3 now.": closing the value's
        // clause, "now" sets it at the question's own time, and leaves it as
        // it is; "now 21" after a value takes it back, which is read above.
        if (token.lower == "now" &&
            (i + 1 >= end || is_one_of(tokens[i + 1], U",;.?!)") || tokens[i + 1].lower == "and" ||
             tokens[i + 1].lower == "but"))
            continue;
        // "[..] and machine B times are ..": the noun a letter or number
        // numbers opens the next list's name; the letter is no scale.
        if (i + 1 < end && !list_name_index(tokens, end, i + 1).empty()) return farthest;
        // A letter followed by "=" or ":" is the next value's name ("5 and
        // K = 3"), not a scale of this one.
        const bool names_next =
            i + 1 < end && (is_symbol(tokens[i + 1], "=") || is_symbol(tokens[i + 1], ":"));
        // A scale word past other words, before a noun, qualifies that noun
        // ("... limits with grand mean = 50", "gross margin"): it opens the
        // next value's name and ends this one's neighbourhood.
        if (is_scale_word(token) && i > last + 1 && i + 1 < end &&
            tokens[i + 1].kind == TokenKind::Word && !neutral_or_count(tokens[i + 1]) &&
            time_basis(tokens[i + 1].lower).empty())
            return farthest;
        if ((is_scale_word(token) && !names_next) || is_sign_word(token) ||
            changes_value(tokens, i))
            return i;
        // "1 in 2000", "0.9 of 100": a ratio makes neither number a value.
        if (const std::size_t ratio = ratio_after(tokens, end, i)) return i + ratio;
        // A word that joins this number to the next value ("8 dollars and
        // 50", "20 or 30") makes neither a value; a word followed by "=" or
        // ":" names the next value.
        const bool value_next = i + 1 < end && (tokens[i + 1].kind == TokenKind::Number ||
                                                tokens[i + 1].kind == TokenKind::List ||
                                                priced_number_at(tokens, end, i + 1));
        // Two lists joined by "and" are two values, as are two values named
        // apart.
        if (list && value_next && token.lower == "and") return farthest;
        if (joins_values_apart(tokens, end, i, known)) return farthest;
        // "3 tellers and 20 chairs": a count its noun names, and one of other
        // things after "and", are two counts.
        if (noun && token.lower == "and" && i + 2 < end && tokens[i + 1].kind == TokenKind::Number &&
            counts_things_apart(tokens[i + 2]))
            return farthest;
        if (is_joining_word(token) && value_next) return i + 1;
        if (i + 1 < end && (is_symbol(tokens[i + 1], "=") || is_symbol(tokens[i + 1], ":"))) {
            // "7.5 hours = 450 minutes": the time word before "=" is still
            // this value's unit, restated after it.
            if (const std::string_view basis = time_basis(token.lower);
                !basis.empty() && is_symbol(tokens[i + 1], "=")) {
                bases.push_back(basis);
                reach = i;
            }
            return farthest;
        }
        // "[..] and polishing times [..]": "and" opens the next value's name.
        if (token.lower == "and" && opens_next_value(tokens, end, i + 1)) return farthest;
        // "[3, 6, 1] on the second": the one time word that is also an
        // ordinal counts a thing there, not the value's unit.
        if (const std::string_view basis = time_basis(token.lower);
            !basis.empty() && !ordinal_second(tokens, i)) {
            bases.push_back(basis);
            reach = i;
            continue;
        }
        // "400 units at a time", "300 units each time": each order's count,
        // which no time word after the occasion counts per ("each time when
        // yearly demand is 2400").
        if (i + 1 < end && tokens[i + 1].lower == "time" &&
            ((token.lower == "a" && i > 0 && tokens[i - 1].lower == "at") ||
             ((token.lower == "each" || token.lower == "every") && tokens[i + 1].kind == TokenKind::Word))) {
            return farthest;
        }
        if (token.lower == "per" || token.lower == "every") {
            if (per_phrase(i))
                ++i;
            else
                farthest = i;
            continue;
        }
        // "..., and it costs $6": a clause with a verb that states the next
        // value ends this one's neighbourhood.
        if ((token.lower == "and" || token.lower == "but") && states_next_value(tokens, end, i + 1))
            return farthest;
        if (after_verb && token.lower == "to" && opens_purpose(tokens, end, i + 1)) {
            purpose = true;
            continue;
        }
        // "arrive at 8 per hour at a single server who serves 10": where the
        // things a verb counts go, right after the rate's time unit, says
        // nothing of how many.
        if (!bases.empty() && reach + 1 == i && reach > last + 1 && counted_per(tokens[reach - 1]) &&
            counted_by_verb(tokens, last) && place_phrase_after(tokens, end, i))
            return farthest;
        // "2 doctors each see 3 per hour": the count of servers ends where
        // what each of them does begins.
        if (each_of_servers(tokens, i) || together_before_serving(tokens, i)) return farthest;
        // "serve 24 per hour between them": what the servers do as one is
        // their total, which its own reading shares out.
        if (const std::size_t together = together_words_at(tokens, i);
            together > 0 && served_together(tokens, last)) {
            i += together - 1;
            continue;
        }
        if (neutral_or_count(token)) {
            asked = asked || is_question_word(token);
            continue;
        }
        // "8 per hour arrive": the verb closing the clause right after a
        // rate's time unit is what the things the rate counts do.
        if (is_value_stating_verb(token.lower) && !bases.empty() && reach + 1 == i &&
            (i + 1 >= end || is_context_break(tokens[i + 1]) || tokens[i + 1].lower == "and"))
            continue;
        // "to hold one unit": an article in a purpose clause counts nothing.
        if (purpose && token.lower == "one" && i + 1 < end && tokens[i + 1].kind == TokenKind::Word)
            continue;
        // "two", "ten": a number in words changes the value beside it.
        if (is_number_word(token)) return i;
        // A word of the capability ends the neighbourhood where it begins a
        // name; elsewhere it may change the value as any other word may.
        if (is_own(token, known) && (noun || begins_name(tokens, end, i, known, asked, list)))
            return farthest;
        if (purpose) continue;
        farthest = i;
    }
    return farthest;
}

// Whether the time word at `at` is the unit of the value right before it
// ("50 seconds", "10000 a year", "4 per hour").
bool unit_of_value_before(Tokens tokens, std::size_t at) {
    const auto value = [&](std::size_t k) {
        return (tokens[k].kind == TokenKind::Number && !name_index_at(tokens, tokens.size(), k)) ||
               tokens[k].kind == TokenKind::List;
    };
    if (at == 0) return false;
    if (value(at - 1)) return true;
    static constexpr std::array<std::string_view, 5> OPENERS = {"per", "a", "an", "every", "each"};
    return at >= 2 && in_table(OPENERS, tokens[at - 1].lower) && value(at - 2);
}

// The sentence's subject before a verb at `verb` that states a value ("a
// company sells 1200"): what it names is not the value's neighbourhood, but
// a scale, a sign, a bound, a ratio, a number in words or a word that works
// on a value there still changes it ("twice the demand sells 1200", "demand,
// in thousands, sells 12"). The first such token back to the clause's start,
// or CLEAN; the time words there are bases of the value.
std::size_t subject_taint(Tokens tokens, std::size_t verb, std::vector<std::string_view>& bases,
                          std::size_t& reach) {
    for (std::size_t k = verb; k-- > 0;) {
        const QuestionToken& token = tokens[k];
        switch (token.kind) {
            case TokenKind::Number:
            case TokenKind::List:
                return CLEAN;
            case TokenKind::Symbol:
                // Commas, brackets and hyphens stand inside a subject.
                if (is_one_of(token, U".;?!:=")) return CLEAN;
                continue;
            case TokenKind::Word:
                break;
        }
        // "holding one unit costs $6": "one" before a noun counts nothing.
        const bool article = token.lower == "one" && k + 1 < verb &&
                             tokens[k + 1].kind == TokenKind::Word && !is_number_word(tokens[k + 1]);
        if (bound_before(tokens, k + 1) != 0 || ratio_before(tokens, k + 1) != 0 ||
            is_scale_word(token) || is_sign_word(token) || changes_value(tokens, k) ||
            (is_number_word(token) && !article))
            return k;
        // "Last week, an inspector recorded 21 defects": the time the
        // subject's clause is set at counts the value per nothing.
        if (time_picked(tokens, k)) return CLEAN;
        // "the second operation takes 2, 7, 4": an ordinal is no time unit.
        if (const std::string_view basis = time_basis(token.lower);
            !basis.empty() && !ordinal_second(tokens, k)) {
            // "10000 a year, each unit sells for 30": the time unit of the
            // value before the subject is that value's, none of this one's.
            if (unit_of_value_before(tokens, k)) return CLEAN;
            bases.push_back(basis);
            reach = k;
        }
    }
    return CLEAN;
}

// The rest of a name that ends at the capability's word at `at`, back to
// the word that opens its clause ("with", "and", "given", ...): the first
// scale or word that works on a value there ("in hundreds", "twice"), or
// CLEAN. The capability's own words are its name ("grand mean").
std::size_t name_taint(Tokens tokens, std::size_t at, const NeighbourWords& known) {
    static constexpr std::array<std::string_view, 9> OPENERS = {
        "with", "and", "if", "when", "where", "given", "for", "while", "assuming"};
    for (std::size_t k = at; k-- > 0;) {
        const QuestionToken& token = tokens[k];
        if (token.kind == TokenKind::Number || token.kind == TokenKind::List) return CLEAN;
        if (token.kind == TokenKind::Symbol) {
            // "average inventory, in thousands, averages": a phrase set off
            // by commas right before the name's word still belongs to it.
            if (is_one_of(token, U",") && k + 1 == at) continue;
            if (is_one_of(token, U".;?!:=,")) return CLEAN;
            continue;
        }
        if (in_table(OPENERS, token.lower)) return CLEAN;
        // A lone letter names a thing in a name ("site B", "machine M"); it
        // scales only right beside a number.
        const bool scale = is_scale_word(token) && token.text.size() > 1;
        // An own word works on a value where a determiner follows it
        // ("double the subgroup size"), not where it is part of a name.
        static constexpr std::array<std::string_view, 4> DETERMINERS = {"the", "of", "a", "an"};
        const bool on_what_follows = k + 1 < at && tokens[k + 1].kind == TokenKind::Word &&
                                     in_table(DETERMINERS, tokens[k + 1].lower);
        if ((!is_own(token, known) || on_what_follows) && (scale || changes_value(tokens, k)))
            return k;
    }
    return CLEAN;
}


// Whether the word at `at` is the noun of a place or partner a verb that
// states a value names ("arrive at a bank at 20", "calls come to the desk
// at 30"): where the value happens, not how much it is.
bool says_where_after_verb(Tokens tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 7> PLACES = {"at", "to", "in", "on",
                                                               "into", "from", "for"};
    static constexpr std::array<std::string_view, 3> ARTICLES = {"a", "an", "the"};
    // The noun may follow a word or two that say which place it is ("at a
    // ticket window", "at a single toll booth").
    constexpr std::size_t MOST_MODIFIERS = 2;
    std::size_t k = at;
    for (std::size_t words = 0; words < MOST_MODIFIERS && k > 0 &&
                                tokens[k - 1].kind == TokenKind::Word && tokens[k - 1].spaced &&
                                plain_word(tokens[k - 1]) && !in_table(PLACES, tokens[k - 1].lower) &&
                                !in_table(ARTICLES, tokens[k - 1].lower) &&
                                !is_value_stating_verb(tokens[k - 1].lower);
         ++words)
        --k;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Word && in_table(ARTICLES, tokens[k - 1].lower))
        --k;
    if (k == 0 || tokens[k - 1].kind != TokenKind::Word || !in_table(PLACES, tokens[k - 1].lower))
        return false;
    --k;
    return k > 0 && tokens[k - 1].kind == TokenKind::Word &&
           is_value_stating_verb(tokens[k - 1].lower) && plain_word(tokens[at]);
}

// Whether the word at `at` is the thing a verb of trade buys or sells for
// the value after it ("buy a paper for 0.40", "sell it at 25"): what the
// price is of, not how much it is.
bool traded_before_price(Tokens tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 6> OPENERS = {"a", "an", "the",
                                                                "each", "one", "every"};
    if (at + 1 >= tokens.size() || (tokens[at + 1].lower != "for" && tokens[at + 1].lower != "at"))
        return false;
    // One of its kind ("a paper") or a pronoun ("it"); a bare name ("sells
    // coffee at 3.50, sandwiches at 7") may be one of several goods.
    std::size_t k = at;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Word && in_table(OPENERS, tokens[k - 1].lower) &&
        plain_word(tokens[at]))
        --k;
    else if (!is_traded_pronoun(tokens[at].lower))
        return false;
    return k > 0 && tokens[k - 1].kind == TokenKind::Word &&
           !trade_price_word(tokens[k - 1].lower).empty();
}

// Whether a verb of having stands right before the number at `at` ("has 4
// tellers", "with 2 bays"): the things after the number are what is had.
bool had_by_what_precedes(Tokens tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 4> HAVING = {"has", "have", "had", "with"};
    return at > 0 && tokens[at - 1].kind == TokenKind::Word && in_table(HAVING, tokens[at - 1].lower);
}

// The words before the writing that starts at `first`, as unknown_after reads
// those after it: the farthest unclean token, or CLEAN; `reach` moves back to
// the farthest time word.
std::size_t unknown_before(Tokens tokens, std::size_t first, const NeighbourWords& known, bool list,
                           std::vector<std::string_view>& bases, std::size_t& reach) {
    const std::size_t bases_before = bases.size();
    const std::size_t reach_before = reach;
    std::size_t farthest = CLEAN;
    std::size_t unknown_words = 0;
    bool word_between = false;  // a function word between the capability's word and those nouns
    for (std::size_t i = first; i > 0; --i) {
        const QuestionToken& token = tokens[i - 1];
        switch (token.kind) {
            case TokenKind::Number:
            case TokenKind::List:
                return farthest;
            case TokenKind::Symbol: {
                // "=" and ":" state a value after a word or a space; "~=" does
                // not. A colon a space parts from the value closes a heading
                // ("M/M/1: 8 per hour"), whatever it is glued to.
                if (is_one_of(token, U"=:")) {
                    if (token.spaced || i < 2 || tokens[i - 2].kind == TokenKind::Word ||
                        is_symbol(tokens[i - 2], ":") || (is_symbol(token, ":") && tokens[i].spaced))
                        return farthest;
                    std::size_t k = i - 1;
                    while (k > 0 && !tokens[k].spaced && tokens[k - 1].kind == TokenKind::Symbol)
                        --k;
                    return k;
                }
                if (is_one_of(token, CURRENCY)) {
                    // "-$20": a sign before the currency is the number's own.
                    if (i >= 2 && !token.spaced && is_sign(tokens[i - 2])) return i - 2;
                    // "US$ 100", "R$100": the letters glued before are its code.
                    if (i >= 2 && !token.spaced && tokens[i - 2].kind == TokenKind::Word) --i;
                    continue;
                }
                // "ca. 20", "approx. 20": the point of a word cut short,
                // right before the value, ends no sentence there; after a
                // time a rate is counted in ("per hour. 24") it does.
                if (i == first && is_symbol(token, ".") && !token.spaced && i >= 2 &&
                    tokens[i - 2].kind == TokenKind::Word && time_basis(tokens[i - 2].lower).empty())
                    continue;
                return farthest;
            }
            case TokenKind::Word:
                break;
        }
        // "2nd machine times being [..]": the index opens the list's name.
        if (i >= 2 && is_ordinal_suffix(tokens, i - 1) && name_index_at(tokens, tokens.size(), i - 2))
            return farthest;
        // "and the third's 1, 2, 1": an owner's ordinal numbers the list's
        // name whose noun it leaves out.
        if (list && i == first && token.lower.ends_with("'s") && name_index_at(tokens, tokens.size(), i - 1))
            return farthest;
        // "machine 1's are 5, 3, 8": the owner's "s" is no second.
        if (list && is_owner_mark(tokens, i - 1)) return farthest;
        if (const std::size_t bound = bound_before(tokens, i)) return i - bound;
        // "k 0.1" where k is the capability's own name: no thousands there.
        const bool own_letter =
            is_scale_word(token) && char_count(token.text) == 1 && is_own(token, known);
        if ((is_scale_word(token) && !own_letter) || is_sign_word(token) ||
            changes_value(tokens, i - 1))
            return i - 1;
        if (const std::size_t ratio = ratio_before(tokens, i)) return i - 1 - ratio;
        const bool value_before =
            i >= 2 && ((tokens[i - 2].kind == TokenKind::Number &&
                        !name_index_at(tokens, tokens.size(), i - 2)) ||
                       tokens[i - 2].kind == TokenKind::List);
        if (list && value_before && token.lower == "and") return farthest;
        if (is_joining_word(token) && value_before &&
            !joins_values_apart(tokens, tokens.size(), i - 1, known))
            return i - 2;
        // "3 tellers and 20 chairs": the count before "and" closes with its
        // own noun.
        if (token.lower == "and" && i >= 3 && tokens[i - 2].kind == TokenKind::Word &&
            named_apart(tokens, tokens.size(), i - 3, known))
            return farthest;
        // "12 gates and 3 servers", "3 doors and 1 teller": a count closing
        // with its own noun stands apart from the count and noun before
        // "and", whatever that one counts.
        if (token.lower == "and" && i == first && i >= 3 && tokens[i - 2].kind == TokenKind::Word &&
            tokens[i - 3].kind == TokenKind::Number && named_apart(tokens, tokens.size(), first, known))
            return farthest;
        // "Last week, an inspector recorded 21", "was 4 last year and is 3
        // now": a time "last" or "this" picks sets a clause at a time; it
        // counts no value per it.
        if (time_picked(tokens, i - 1)) return farthest;
        if (const std::string_view basis = time_basis(token.lower);
            !basis.empty() && !ordinal_second(tokens, i - 1)) {
            // "cycle time 50 seconds and 2 stations", "4 per hour and 2
            // servers": the time word is the unit of the value before it, none
            // of this one's.
            if (unit_of_value_before(tokens, i - 1)) return farthest;
            bases.push_back(basis);
            reach = i - 1;
            continue;
        }
        // "opportunities per unit is 8", "working days per year is 250": a
        // name that ends in a "per" phrase, its time word no basis of the value.
        if ((token.lower == "per" || token.lower == "every") && i >= 2 &&
            is_own(tokens[i - 2], known)) {
            bases.resize(bases_before);
            reach = reach_before;
            return farthest;
        }
        if (neutral_or_count(token)) {
            word_between = word_between || unknown_words > 0;
            continue;
        }
        // "There are now 4 servers.", "Annual demand is now 1200 units.",
        // "Repairs now take 10 hours.": a later sentence saying what a
        // quantity now is states its value; "now" tells which value stands,
        // not how much it is.
        if (token.lower == "now" && (sentence_takes_back(tokens, i - 1) || now_restates(tokens, first)))
            continue;
        // "Update: demand revised to 2400.", "EDIT: annual demand changed to
        // 10000.": in a sentence that takes a value back, the words of its
        // change tell which value stands, as "now" does, not how much it is.
        // A sentence only saying what a value now is ("has now risen to 7")
        // tells no more than that the old one is gone.
        const bool change_to = token.lower == "to" ? i >= 2 && says_value_changed(tokens[i - 2])
                                                   : i < first && tokens[i].lower == "to" && says_value_changed(token);
        if (change_to && sentence_opens_taking_back(tokens, i - 1)) continue;
        // "if demand would be 1500" states the value as "were 1500" does.
        if (token.lower == "would" && i < first && tokens[i].lower == "be") continue;
        if (is_number_word(token)) return i - 1;
        // "a bay unloads 2 an hour": whatever its verb, what one server does
        // in a time is stated by it.
        if (!is_value_stating_verb(token.lower) && done_by_one_server(tokens, first) &&
            !rate_unit_after(tokens, first).empty())
            return farthest;
        // "the 2 mechanics together repair 6 per hour": so is what servers
        // do together, their total.
        if (is_serving_verb(token.lower) && served_together(tokens, first) &&
            !rate_unit_after(tokens, first).empty())
            return farthest;
        if (is_value_stating_verb(token.lower)) {
            // A verb of the capability's own texts ("orders") may end a name
            // as well: the time words before it are that name's, not bases.
            std::vector<std::string_view> subject_bases;
            std::size_t subject_reach = reach;
            const std::size_t taint = subject_taint(tokens, i - 1, subject_bases, subject_reach);
            if (!is_own(token, known)) {
                bases.insert(bases.end(), subject_bases.begin(), subject_bases.end());
                reach = subject_reach;
            }
            return taint == CLEAN ? farthest : taint;
        }
        // A word of the capability begins the name: the rest of it is not
        // the value's neighbourhood, but a scale or a word that works on a
        // value there still changes it ("order quantity in hundreds
        // averages 300").
        // "actual sales 30, 33, 35", "actual demand was [98, 107]": a noun
        // or two right after a word of the capability tell what its list is
        // of, and change no item ("average for sales [..]" says no more than
        // that sales are somewhere).
        if (is_own(token, known)) {
            const std::size_t taint = name_taint(tokens, i - 1, known);
            if (taint == CLEAN && list && unknown_words <= 2 && !word_between) return CLEAN;
            return taint == CLEAN ? farthest : taint;
        }
        if (!says_where_after_verb(tokens, i - 1) && !traded_before_price(tokens, i - 1)) {
            farthest = i - 1;
            ++unknown_words;
        }
    }
    return farthest;
}

// A time word that names a unit: "hours", "hr", "day"; not a frequency such
// as "daily", "annual" or "hourly".
std::string_view time_unit_word(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 12> FREQUENCIES = {
        "hourly", "daily", "weekly",      "monthly",  "quarterly", "yearly",
        "annual", "annually", "annum", "pa", "fortnightly", "biweekly"};
    if (token.kind != TokenKind::Word || in_table(FREQUENCIES, token.lower)) return {};
    return time_basis(token.lower);
}

// A time word, or the symbol of a unit of time written after a number ("120
// h", "25 s", "0.0004 per h"): the symbol names the same unit the word does.
std::string_view time_unit_after_number(const QuestionToken& token) {
    if (const std::string_view basis = time_unit_word(token); !basis.empty()) return basis;
    return token.kind == TokenKind::Word ? time_unit_symbol_basis(token.text) : std::string_view{};
}

// The unit reader reads "120 h" and "12 min" as a unit, so their time word
// was never judged as a basis beside the number: it is one, as the "hours"
// of "120 hours" is.
void add_basis(WrittenNumber& number, std::string_view basis) {
    if (std::ranges::find(number.bases, basis) == number.bases.end())
        number.bases.push_back(basis);
}
bool read_as_unit(Tokens tokens, std::size_t end, std::size_t last, std::size_t at) {
    const std::optional<UnitReading> unit = read_unit_after(tokens, end, last);
    return unit && last + unit->used == at;
}

// "500 hours" (a duration's unit) or "0.002 per hour", "4 an hour", "45/hr"
// (a rate's), right after the writing that ends at `last`.
void time_unit_after(Tokens tokens, std::size_t end, std::size_t last, WrittenNumber& number) {
    const std::size_t n = counted_by_rate(tokens, end, last) + 1;
    if (n >= end) return;
    if (const std::string_view basis = time_unit_after_number(tokens[n]); !basis.empty()) {
        number.duration_unit = basis;
        if (read_as_unit(tokens, end, last, n)) {
            number.unit_basis = basis;
            add_basis(number, basis);
        }
        return;
    }
    const QuestionToken& mark = tokens[n];
    // "500 yearly", "500 pa": a frequency word makes the number a rate.
    if (mark.kind == TokenKind::Word && mark.spaced && !time_basis(mark.lower).empty()) {
        number.rate_unit = time_basis(mark.lower);
        return;
    }
    // "3 customers each hour" counts per the hour as "3 customers every hour" does.
    const bool per = mark.lower == "per" || mark.lower == "every" || mark.lower == "each" ||
                     mark.lower == "a" || mark.lower == "an" || slash_reads_per(tokens, end, n) ||
                     (n != last + 1 && slash_after_things(tokens, end, n));
    if (per && n + 1 < end && tokens[n + 1].kind == TokenKind::Word) {
        number.rate_unit = time_basis(tokens[n + 1].lower);
        if (number.rate_unit.empty()) {
            number.rate_unit = time_unit_symbol_basis(tokens[n + 1].text);
            if (!number.rate_unit.empty()) add_basis(number, number.rate_unit);
        }
    }
    number.things_per_time = !number.rate_unit.empty() && n != last + 1;
}

// "lead time in days 7", "lead time in days is 7": a name that says which
// unit its value is in gives the duration's unit, as "7 days" does.
void time_unit_in_name(Tokens tokens, std::size_t at, WrittenNumber& number) {
    if (!number.duration_unit.empty() || !number.rate_unit.empty()) return;
    std::size_t k = at;
    while (k > 0 && (is_one_of(tokens[k - 1], U"=:") || tokens[k - 1].lower == "is" ||
                     tokens[k - 1].lower == "are" || tokens[k - 1].lower == "of"))
        --k;
    if (k < 2 || tokens[k - 2].lower != "in") return;
    number.duration_unit = time_unit_word(tokens[k - 1]);
}

// "25 cents", "25¢": a part of a currency unit, never the whole unit ("per
// cent" is a share).
bool names_subunit(Tokens tokens, std::size_t first, std::size_t last) {
    static constexpr std::array<std::string_view, 6> SUBUNITS = {"cent",  "cents",   "pence",
                                                                 "penny", "pennies", "¢"};
    for (std::size_t i = first; i <= last && i < tokens.size(); ++i)
        if (in_table(SUBUNITS, tokens[i].lower) && !(i > 0 && tokens[i - 1].lower == "per"))
            return true;
    return false;
}

// Digits no double is small enough to hold ("1e-400") read as zero, a value
// the user never wrote: such a writing is named, not read.
bool vanishes(std::string_view literal, double value) {
    if (value != 0.0) return false;
    const std::string_view mantissa = literal.substr(0, literal.find_first_of("eE"));
    return mantissa.find_first_of("123456789") != std::string_view::npos;
}

WrittenNumber not_read(Tokens tokens, std::size_t end, std::size_t first, std::size_t last,
                       NumberWriting writing) {
    last = glued_rest(tokens, end, last);
    if (names_subunit(tokens, first, last)) writing = NumberWriting::Subunit;
    return WrittenNumber{writing, last, 0.0, as_written(tokens, first, last)};
}

// Signs the tokenizer passed over ("--5" after "=" or a space): the first of
// them, or `at` when the number carries its own sign only.
std::size_t passed_signs(Tokens tokens, std::size_t at) {
    if (at == 0 || tokens[at].spaced || !is_sign(tokens[at - 1])) return at;
    std::size_t k = at - 1;
    while (k > 0 && !tokens[k].spaced && is_sign(tokens[k - 1]))
        --k;
    const bool opens = k == 0 || tokens[k].spaced || is_symbol(tokens[k - 1], "=") ||
                       is_symbol(tokens[k - 1], ":");
    return opens ? k : at;
}

// The relation written before the number when it is not "=": "≠", "<", ">",
// "<=", ">=", "!=". Its first token, or `at` without one.
std::size_t relation_before(Tokens tokens, std::size_t at) {
    if (at == 0) return at;
    const QuestionToken& before = tokens[at - 1];
    if (is_symbol(before, "≠") || is_symbol(before, "<") || is_symbol(before, ">")) return at - 1;
    if (is_symbol(before, "=") && at >= 2 && !before.spaced &&
        (is_symbol(tokens[at - 2], "<") || is_symbol(tokens[at - 2], ">") ||
         is_symbol(tokens[at - 2], "!")))
        return at - 2;
    return at;
}

}  // namespace

std::size_t counted_things_after(std::span<const QuestionToken> tokens, std::size_t last) {
    return counted_things(tokens, tokens.size(), last);
}

std::size_t things_rate_unit_at(std::span<const QuestionToken> tokens, std::size_t last) {
    const std::size_t k = counted_by_rate(tokens, tokens.size(), last);
    if (k == last || k + 2 >= tokens.size() || time_unit_after_number(tokens[k + 2]).empty())
        return 0;
    return k + 2;
}

std::string_view rate_unit_after(std::span<const QuestionToken> tokens, std::size_t last) {
    WrittenNumber number;
    time_unit_after(tokens, tokens.size(), last, number);
    return number.rate_unit;
}

std::size_t thousands_last(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at) {
    end = std::min(end, tokens.size());
    std::size_t last = at;
    const std::string_view digits = unsigned_part(tokens[at].text);
    // No grouping of thousands starts with a group of 0: "0,125" is a decimal
    // comma, not 125.
    if (all_digits(digits) && digits.size() <= 3 && digits.front() != '0') {
        bool closes = false;
        while (!closes && glued(tokens, end, last + 1) && is_symbol(tokens[last + 1], ",") &&
               glued(tokens, end, last + 2) && thousands_group(tokens[last + 2], closes))
            last += 2;
    }
    return last;
}

std::string grouped_literal(std::span<const QuestionToken> tokens, std::size_t first,
                            std::size_t last) {
    std::string literal;
    for (std::size_t k = first; k <= last; k += 2)
        literal += tokens[k].text;
    return literal;
}

namespace {

// The value of a number spelled in English words ("twelve hundred", "one
// thousand two hundred and fifty", "twenty-five"), or none.
std::optional<double> spelled_value(const std::vector<std::string>& words) {
    static constexpr std::array<std::string_view, 20> UNITS = {
        "zero",    "one",     "two",       "three",    "four",     "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<std::string_view, 8> TENS = {
        "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    double total = 0.0, current = 0.0;
    bool any = false;
    for (const std::string& word : words) {
        if (word == "and") continue;
        if (const auto unit = std::ranges::find(UNITS, word); unit != UNITS.end()) {
            current += static_cast<double>(unit - UNITS.begin());
        } else if (const auto ten = std::ranges::find(TENS, word); ten != TENS.end()) {
            current += 20.0 + 10.0 * static_cast<double>(ten - TENS.begin());
        } else if (word == "hundred" && any) {
            current *= 100.0;
        } else if ((word == "thousand" || word == "million") && any) {
            total += current * (word == "thousand" ? 1e3 : 1e6);
            current = 0.0;
        } else {
            return std::nullopt;
        }
        any = true;
    }
    if (!any) return std::nullopt;
    return total + current;
}

// "1200 (twelve hundred)": the number spelled in brackets right after the
// writing that ends at `last`, with its closing bracket, or none.
std::optional<std::pair<std::size_t, double>> spelled_aside(Tokens tokens, std::size_t end,
                                                            std::size_t last) {
    if (last + 2 >= end || !is_symbol(tokens[last + 1], "(") || !tokens[last + 1].spaced)
        return std::nullopt;
    std::vector<std::string> words;
    for (std::size_t k = last + 2; k < end; ++k) {
        if (is_symbol(tokens[k], ")")) {
            const std::optional<double> value = spelled_value(words);
            if (!value) return std::nullopt;
            return std::pair{k, *value};
        }
        if (is_symbol(tokens[k], "-") && !tokens[k].spaced) continue;
        if (tokens[k].kind != TokenKind::Word) return std::nullopt;
        for (const std::string& piece : split_texts(tokens[k].lower, '-'))
            if (!piece.empty()) words.push_back(piece);
    }
    return std::nullopt;
}

}  // namespace

bool says_number_again(std::span<const QuestionToken> tokens, std::size_t t) {
    std::size_t open = t;
    while (open > 0 && (tokens[open].kind == TokenKind::Word || is_symbol(tokens[open], "-")))
        --open;
    if (open == 0 || open == t || !is_symbol(tokens[open], "(") || tokens[open - 1].kind != TokenKind::Number)
        return false;
    const auto spelled = spelled_aside(tokens, tokens.size(), open - 1);
    const std::optional<double> digits = num::read_decimal(tokens[open - 1].text);
    return spelled && t < spelled->first && digits && *digits == spelled->second;
}

WrittenNumber written_number(std::span<const QuestionToken> tokens, std::size_t end, std::size_t at,
                             const NeighbourWords& known) {
    end = std::min(end, tokens.size());
    const QuestionToken& number = tokens[at];

    if (const std::size_t first = passed_signs(tokens, at); first != at)
        return not_read(tokens, end, first, at, NumberWriting::Notation);
    if (at > 0 && !number.spaced && is_symbol(tokens[at - 1], "{")) {
        std::size_t last = glued_rest(tokens, end, at);
        if (glued(tokens, end, last + 1) && is_symbol(tokens[last + 1], "}")) ++last;
        return WrittenNumber{NumberWriting::Notation, last, 0.0, as_written(tokens, at - 1, last)};
    }

    // The digits, with their groups of thousands or underscores joined.
    std::size_t last = thousands_last(tokens, end, at);
    std::string literal = grouped_literal(tokens, at, last);
    // A mark before three digits that the question's own writing does not
    // settle: "1,200" where decimals are written with commas, "1.200" beside
    // an amount of money where they are not.
    bool two_ways = last == at + 2 && tokens[last].text.size() == 3 && writes_decimal_comma(tokens);
    if (last == at && point_before_three_digits(number.text)) {
        while (glued(tokens, end, last + 1) && point_before_three_digits("1" + tokens[last + 1].text))
            ++last;
        if (last > at || writes_decimal_comma(tokens))
            literal = whole_reading(as_written(tokens, at, last));
        else
            two_ways = writes_currency(tokens);
    }
    const std::string_view digits = unsigned_part(number.text);
    if (last == at && all_digits(digits) && glued(tokens, end, at + 1) &&
        tokens[at + 1].kind == TokenKind::Word && tokens[at + 1].text.starts_with('_')) {
        const std::string_view rest = tokens[at + 1].text;
        std::string joined;
        bool groups = true;
        for (std::size_t i = 0; i < rest.size() && groups; ++i)
            if (rest[i] == '_')
                groups = i + 1 < rest.size() && rest[i + 1] != '_';
            else
                joined += rest[i];
        if (groups && all_digits(joined)) {
            literal += joined;
            last = at + 1;
        }
    }

    // A power: 10^3, 10², or a mantissa times one (1.2*10^3).
    std::optional<std::string> mantissa;
    std::size_t power = last + 1;
    if (starts_exponent(tokens, end, power)) {
        mantissa = literal == "10" || literal == "+10" ? std::optional<std::string>("1")
                                                       : std::nullopt;
        if (literal == "-10") mantissa = "-1";
        if (!mantissa)
            return not_read(tokens, end, at, exponent_at(tokens, end, power).last,
                            NumberWriting::Notation);
    } else if (power + 1 < end && is_symbol(tokens[power], "*") &&
               tokens[power + 1].text == "10" && starts_exponent(tokens, end, power + 2)) {
        mantissa = literal;
        power += 2;
    }
    if (mantissa) {
        const Exponent exponent = exponent_at(tokens, end, power);
        if (!exponent.reads)
            return not_read(tokens, end, at, exponent.last, NumberWriting::Notation);
        literal = *mantissa + "e" + exponent.digits;
        last = exponent.last;
    }

    if (!ends_cleanly(tokens, end, last))
        return not_read(tokens, end, at, last, NumberWriting::Notation);
    // The words in brackets say the number again: where they agree with the
    // digits the writing reads on, else neither is taken.
    if (const auto spelled = spelled_aside(tokens, end, last)) {
        const std::optional<double> digits = num::read_decimal(literal);
        if (!digits || *digits != spelled->second)
            return WrittenNumber{NumberWriting::Notation, spelled->first, 0.0,
                                 as_written(tokens, at, spelled->first)};
        last = spelled->first;
    }
    const std::size_t relation = relation_before(tokens, at);
    // Whatever stands beside the number must be known to leave its value as
    // it is; a scale, a bound, a sign left apart or a second number does not.
    const std::size_t before = unclean_before(tokens, relation, known);
    const std::size_t after = unclean_after(tokens, end, at, last, known);
    if (before != relation || after != last) {
        const bool bound = bound_before(tokens, relation) != 0 ||
                           (after > last && bound_after(tokens, end, last + 1) != 0);
        // The doubt names the wrappers too: "(1200)/2", not "1200)/2".
        std::size_t open = relation;
        while (open > 0 && !tokens[open].spaced && is_one_of(tokens[open - 1], OPENERS))
            --open;
        std::size_t close = last;
        while (close + 1 < end && !tokens[close + 1].spaced &&
               is_one_of(tokens[close + 1], U")]}\"'") && opened_before(tokens, at, tokens[close + 1]))
            ++close;
        return not_read(
            tokens, end, std::min(before, open), std::max(after, close),
            bound || relation != at ? NumberWriting::Relation : NumberWriting::Notation);
    }
    if (relation != at)
        return WrittenNumber{NumberWriting::Relation, last, 0.0,
                             as_written(tokens, relation, last)};
    // Beyond the marks and words right beside it, every word up to the end of
    // the number's neighbourhood must be known; a documented wording matched
    // word for word is known all through.
    std::vector<std::string_view> bases;
    std::vector<std::string> per;
    std::size_t reach = last;
    std::size_t reach_before = at;
    bool counts_things = false;
    if (known.own) {
        const bool noun_named = known.names && named_by_noun(tokens.first(end), at, last, *known.names);
        // "A bank has 4 tellers", "a dock with 2 bays": what has the things
        // the number counts is no part of its name.
        const std::size_t farther_before =
            noun_named && had_by_what_precedes(tokens, at)
                ? CLEAN
                : unknown_before(tokens, at, known, false, bases, reach_before);
        // "2 tellers serve 12 per hour each": what those the number counts
        // do is no part of its name either.
        const std::size_t farther_after =
            noun_named && last == at && counts_servers_acting(tokens.first(end), at)
                ? CLEAN
                : unknown_after(tokens, end, last, known, false, noun_named, bases, per, reach,
                                stated_by_verb(tokens, at), &counts_things);
        if (farther_before != CLEAN || farther_after != CLEAN)
            return not_read(tokens, end, farther_before == CLEAN ? at : farther_before,
                            farther_after == CLEAN ? last : farther_after, NumberWriting::Notation);
    }
    if (last == at && vanishes(literal, number.value))
        return not_read(tokens, end, at, last, NumberWriting::Notation);
    WrittenNumber read{NumberWriting::Plain, at, number.value, number.text, std::move(bases), {},
                       std::move(per)};
    read.counts_things = counts_things;
    time_unit_after(tokens, end, last, read);
    // "30 min": a time unit read as the value's unit is part of its writing,
    // which a doubt about that unit quotes.
    if (!read.unit_basis.empty())
        if (const std::optional<UnitReading> unit = read_unit_after(tokens, end, last))
            reach = std::max(reach, last + unit->used);
    time_unit_in_name(tokens, at, read);
    if (!read.bases.empty() || !read.per.empty())
        read.with_bases = as_written(tokens, reach_before, reach);
    if (two_ways)
        return WrittenNumber{NumberWriting::TwoWays, last, 0.0, as_written(tokens, at, last)};
    if (last == at && literal == number.text) return read;
    const std::optional<double> value = num::read_decimal(literal);
    if (!value || vanishes(literal, *value))
        return not_read(tokens, end, at, last, NumberWriting::Notation);
    read.writing = NumberWriting::Whole;
    read.last = last;
    read.value = *value;
    read.text = literal;
    return read;
}

bool bases_fit(const WrittenNumber& number, std::string_view meaning) {
    return std::ranges::all_of(number.bases,
                               [&](std::string_view basis) { return basis_fits(meaning, basis); }) &&
           std::ranges::all_of(number.per, [&](const std::string& what) {
               return per_phrase_fits(meaning, what);
           });
}

NameBasis name_time_basis(std::span<const QuestionToken> tokens, std::size_t at, bool past_marks) {
    std::size_t k = at;
    // "monthly holding cost $0.50": the sign of money is the value's, not
    // its name's.
    if (past_marks)
        while (k > 0 && (is_one_of(tokens[k - 1], U"=:") || tokens[k - 1].lower == "is" ||
                         tokens[k - 1].lower == "are" || tokens[k - 1].lower == "of" ||
                         is_currency_sign(tokens[k - 1])))
            --k;
    for (std::size_t words = 0; k-- > 0 && words < 6;) {
        const QuestionToken& token = tokens[k];
        // "last month we recorded a holding rate of 0.2": the time the
        // clause is set at is no time the value's name counts per.
        if (token.kind != TokenKind::Word || token.lower == "and" || token.lower == "with" ||
            time_picked(tokens, k))
            break;
        ++words;
        if (const std::string_view basis = time_basis(token.lower);
            !basis.empty() && !ordinal_second(tokens, k))
            return {basis, k};
    }
    return {};
}

std::vector<std::string_view> question_time_bases(std::span<const QuestionToken> tokens,
                                                  const NeighbourWords& known,
                                                  std::vector<std::string_view>* in_names) {
    std::vector<std::string_view> bases;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Number) continue;
        const WrittenNumber number = written_number(tokens, tokens.size(), t, known);
        // "Each clerk is paid $16 an hour.": pay per a time is no rate, and
        // sets no unit the rates are counted in.
        if (written_as_money(tokens, t, number.last)) {
            t = std::max(t, number.last);
            continue;
        }
        bases.insert(bases.end(), number.bases.begin(), number.bases.end());
        // "daily demand 25", "weekly demand is 200": the time word of the
        // value's name states its unit as well.
        if (reads_as_number(number))
            if (const NameBasis named = name_time_basis(tokens, t, false); !named.basis.empty()) {
                bases.push_back(named.basis);
                if (in_names) in_names->push_back(named.basis);
            }
        t = std::max(t, number.last);
    }
    return bases;
}

bool bases_fit_input(const WrittenNumber& number, const pack::InputSpec& input,
                     std::span<const std::string_view> question_bases, bool durations_only,
                     std::span<const std::string_view> name_bases) {
    // "10000 quarters" counts periods: a length of time, which an amount per
    // period ("fixed cost per period") is not, though it takes any period.
    const bool counts_periods = !number.duration_unit.empty() &&
                                !names_basis(input.meaning, number.duration_unit) &&
                                duration_or_rate(input) != std::optional<bool>(false);
    // "500 per year", "500 pa", "500 a year": a rate is no length of time.
    if (!number.rate_unit.empty() && duration_or_rate(input) == std::optional<bool>(false))
        return false;
    return (bases_fit(number, input.meaning) && !counts_periods) ||
           natural_time_unit_fits(number, input, question_bases, durations_only, name_bases);
}

bool natural_time_unit_fits(const WrittenNumber& number, const pack::InputSpec& input,
                            std::span<const std::string_view> question_bases, bool durations_only,
                            std::span<const std::string_view> name_bases) {
    const std::optional<bool> rate = duration_or_rate(input);
    if (!rate || number.bases.size() != 1 || !number.per.empty() || names_a_basis(input.meaning))
        return false;
    const std::string_view basis = *rate ? number.rate_unit : number.duration_unit;
    if (basis.empty() || basis != number.bases.front() ||
        question_bases.size() < (durations_only ? 1u : 2u))
        return false;
    const auto is_basis = [&](std::string_view b) { return b == basis; };
    if (std::ranges::all_of(question_bases, is_basis)) return true;
    // Units of the clock written beside the values differ: the values are
    // converted into one once every value is placed ("12 per hour", "30
    // minutes": half an hour). A name's unit ("hourly demand") goes with no
    // value, so it must be this one; a day or a longer unit may be a working
    // one, whose length the question does not give.
    const auto clock = [](std::string_view b) {
        return b == "second" || b == "minute" || b == "hour";
    };
    return std::ranges::all_of(question_bases, clock) && std::ranges::all_of(name_bases, is_basis);
}

bool converts_into_own_unit(const WrittenNumber& number, const pack::InputSpec& input) {
    const std::optional<bool> rate = duration_or_rate(input);
    const std::string_view own = own_clock_unit(input.meaning);
    if (!rate || own.empty() || number.bases.size() != 1 || !number.per.empty()) return false;
    const std::string_view basis = *rate ? number.rate_unit : number.duration_unit;
    return basis == number.bases.front() && basis != own &&
           (basis == "second" || basis == "minute" || basis == "hour");
}

std::string unfit_basis_doubt(const WrittenNumber& number) {
    // The number is read; what is not is the time unit written beside it.
    if (!number.bases.empty()) {
        std::string bases;
        for (std::string_view basis : number.bases)
            bases += (bases.empty() ? "" : ", ") + std::string(basis);
        return "'" + number.with_bases + "' is not read: its time unit (" + bases +
               ") is not the one its input is read in";
    }
    return unread_writing_doubt(number.with_bases);
}

namespace {

// Whether the word right after the list ending at `last` is a unit of the
// clock that measures it: an hour, a minute or a second, by name or symbol
// ("hours", "min", "hrs"), never a rate's adjective ("hourly").
bool clock_unit_after(std::span<const QuestionToken> tokens, std::size_t last) {
    if (last + 1 >= tokens.size() || tokens[last + 1].kind != TokenKind::Word) return false;
    const QuestionToken& word = tokens[last + 1];
    const std::string_view basis = !time_unit_symbol_basis(word.text).empty()
                                       ? time_unit_symbol_basis(word.text)
                                       : time_basis(word.lower);
    return (basis == "hour" || basis == "minute" || basis == "second") &&
           !word.lower.ends_with("ly");
}

}  // namespace

std::optional<UnreadWriting> unclean_list_writing(std::span<const QuestionToken> tokens,
                                                  std::size_t first, std::size_t last,
                                                  const NeighbourWords& known,
                                                  std::string_view* time_unit) {
    if (!known.own) return std::nullopt;
    // A mark or a number right beside a list changes it as it would a
    // number; a list takes no sign and no percent at all.
    // Words and other lists beside it are judged below.
    std::size_t mark_before = first > 0 && tokens[first - 1].kind == TokenKind::Symbol
                                  ? unclean_before(tokens, first, known)
                                  : first;
    // "[..], 3 periods ahead": a number after the comma that closes a list
    // is not written as its members are, so it is a value of its own; "[..]
    // (oldest first)": the words of an aside are judged as words after it.
    const bool comma_closes = last + 2 < tokens.size() && is_symbol(tokens[last + 1], ",") &&
                              tokens[last + 2].spaced;
    bool aside = last + 2 < tokens.size() && is_symbol(tokens[last + 1], "(") &&
                 tokens[last + 1].spaced && tokens[last + 2].kind == TokenKind::Word;
    if (aside) {
        // Only an aside of known words; "(est.)" and its like stay the
        // list's writing, named whole.
        std::vector<std::string_view> aside_bases;
        std::vector<std::string> aside_per;
        std::size_t aside_reach = last + 1;
        aside = unknown_after(tokens, tokens.size(), last + 1, known, true, false, aside_bases,
                              aside_per, aside_reach) == CLEAN &&
                aside_bases.empty() && aside_per.empty();
    }
    std::size_t mark_after =
        last + 1 < tokens.size() && tokens[last + 1].kind == TokenKind::Symbol && !comma_closes &&
                !aside
            ? unclean_after(tokens, tokens.size(), first, last, known)
            : last;
    if (mark_after == last && last + 1 < tokens.size() && is_one_of(tokens[last + 1], U"%"))
        mark_after = last + 1;
    if (mark_before != first || mark_after != last) {
        // "-([0.9, 0.8])": the wrapper's closing mark with it.
        while (mark_after + 1 < tokens.size() && !tokens[mark_after + 1].spaced &&
               is_one_of(tokens[mark_after + 1], U")]}\"'") &&
               opened_before(tokens, first, tokens[mark_after + 1]))
            ++mark_after;
        // "(est.)": the whole of a bracket opened after the list.
        int open = is_symbol(tokens[mark_after], "(") ? 1 : 0;
        while (open > 0 && mark_after + 1 < tokens.size() && !tokens[mark_after + 1].spaced) {
            ++mark_after;
            open += is_symbol(tokens[mark_after], "(") - is_symbol(tokens[mark_after], ")");
        }
        mark_after = glued_rest(tokens, tokens.size(), mark_after);
        return UnreadWriting{mark_before, mark_after, as_written(tokens, mark_before, mark_after)};
    }
    std::vector<std::string_view> bases;
    std::vector<std::string_view> bases_after;
    std::vector<std::string> per;
    std::size_t reach = last;
    std::size_t reach_before = first;
    const std::size_t before = unknown_before(tokens, first, known, true, bases, reach_before);
    const std::size_t after = unknown_after(tokens, tokens.size(), aside ? last + 1 : last, known,
                                            true, false, bases_after, per, reach);
    // A list's time basis is not judged against its input here: it is read
    // only by a caller that judges it, and only a unit of the clock written
    // right after it, no rate ("hourly", "per hour") and no day or week,
    // which may be a working one.
    if (before == CLEAN && after == CLEAN && bases.empty() && bases_after.empty() && per.empty()) {
        // "[8, 3, 11] h": a unit's symbol after a list is its unit as its
        // name is, judged by the caller that judges one, else unread.
        if (!clock_unit_after(tokens, last)) return std::nullopt;
        if (time_unit) {
            const QuestionToken& unit = tokens[last + 1];
            *time_unit = !time_unit_symbol_basis(unit.text).empty() ? time_unit_symbol_basis(unit.text)
                                                                     : time_basis(unit.lower);
            return std::nullopt;
        }
        return UnreadWriting{first, last + 1, as_written(tokens, first, last + 1)};
    }
    if (time_unit && before == CLEAN && after == CLEAN && bases.empty() &&
        bases_after.size() == 1 && per.empty() && clock_unit_after(tokens, last)) {
        *time_unit = bases_after.front();
        return std::nullopt;
    }
    bases.insert(bases.end(), bases_after.begin(), bases_after.end());
    const std::size_t from = before == CLEAN ? reach_before : std::min(before, reach_before);
    const std::size_t to = after == CLEAN ? reach : std::max(after, reach);
    return UnreadWriting{from, to, as_written(tokens, from, to)};
}

std::optional<WrittenNumber> foreign_number(std::span<const QuestionToken> tokens, std::size_t at) {
    if (!numeric_symbol(tokens[at])) return std::nullopt;
    // A superscript glued to a word or a number is its power, read with it.
    if (superscript(tokens[at]) && at > 0 && !tokens[at].spaced &&
        tokens[at - 1].kind != TokenKind::Symbol)
        return std::nullopt;
    std::size_t last = at;
    // The rest of its writing: more digits of any script, and a point or a
    // comma between two of them.
    const auto digit = [&](std::size_t i) {
        return i < tokens.size() && !tokens[i].spaced &&
               (numeric_symbol(tokens[i]) || tokens[i].kind == TokenKind::Number);
    };
    const auto separator = [&](std::size_t i) {
        return i < tokens.size() && !tokens[i].spaced &&
               (is_symbol(tokens[i], ".") || is_symbol(tokens[i], ","));
    };
    while (digit(last + 1) || (separator(last + 1) && digit(last + 2)))
        last += digit(last + 1) ? 1 : 2;
    return WrittenNumber{NumberWriting::Notation, last, 0.0, as_written(tokens, at, last)};
}

std::string typed_text(std::span<const QuestionToken> tokens, std::size_t first,
                       std::size_t last) {
    return as_written(tokens, first, last);
}

std::string unread_number_doubt(const WrittenNumber& number) {
    if (number.writing == NumberWriting::Relation)
        return "'" + number.text + "' is not read as a value";
    if (number.writing == NumberWriting::TwoWays)
        return two_way_doubt(number.text, decimal_reading(number.text), whole_reading(number.text));
    if (number.writing == NumberWriting::Subunit)
        return "'" + number.text +
               "' is in a part of a currency unit: give the value in the question's currency unit";
    return unread_writing_doubt(number.text);
}

bool names_place_of_verb(std::span<const QuestionToken> tokens, std::size_t at) {
    return says_where_after_verb(tokens, at);
}

std::string unread_writing_doubt(std::string_view writing) {
    return "'" + std::string(writing) + "' is not read as a number";
}

std::string unshared_percent_doubt(std::string_view writing) {
    return "'" + std::string(writing) +
           "' is not read: '%' stands only on a share such as a fraction or a probability";
}

std::string unplaced_doubt(std::string_view writing) {
    return "'" + std::string(writing) + "' could not be placed";
}

std::string unread_list_doubt(std::string_view writing) {
    return "'" + std::string(writing) + "' is not read as a list";
}

bool is_currency_sign(const QuestionToken& token) {
    return is_one_of(token, CURRENCY);
}

}  // namespace ko::ask
