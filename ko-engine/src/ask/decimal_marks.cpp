/*
 * Works out, from the tokens of the whole question, whether points and commas inside its numbers
 * mark decimals or group thousands. The tests on digits and glued tokens feed a scan of the
 * question for one number that proves a decimal comma, and a separate pass sorts the commas inside
 * a single list. The rewriting of a list joins both: it reads the list's own commas first, then
 * asks the rest of the question, and returns either a cleaned text or the unchanged text with a
 * doubt. Nothing is stored between calls, so each answer is scanned afresh from the tokens.
 */
#include "ask/decimal_marks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "ask/name_tuples.h"
#include "ask/neighbour_words.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

using Tokens = std::span<const QuestionToken>;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// False for empty text, so a caller may take front() of whatever passes.
bool all_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, is_digit);
}

std::string_view unsigned_part(std::string_view text) {
    return !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
}

// Also false past the end, which lets callers probe i + 1 up to i + 4 without checking bounds
// first.
bool glued_at(Tokens tokens, std::size_t i) { return i < tokens.size() && !tokens[i].spaced; }

bool comma_at(Tokens tokens, std::size_t i) {
    return glued_at(tokens, i) && tokens[i].kind == TokenKind::Symbol && tokens[i].text == ",";
}

bool glued_number_at(Tokens tokens, std::size_t i) {
    return glued_at(tokens, i) && tokens[i].kind == TokenKind::Number;
}

// "1,5" of "[1,5, 2,5]" or of "x = 1,5": digits, a comma, digits, the comma
// grouping no thousands (a group of three after one to three digits not led
// by a zero would).
bool decimal_comma(std::string_view before, std::string_view after) {
    // This test must come first: it rules out an empty `before`, whose front() is read below.
    // "1,200" gives false, while "0,125" (led by a zero) and "1234,567" (four digits before the
    // comma) give true.
    if (!all_digits(before) || !all_digits(after)) return false;
    return after.size() != 3 || before.size() > 3 || before.front() == '0';
}

// A list token's commas and spaces as typed: a bracketed list keeps them in
// its text, a line break inside it read as a space; a parenthesised one is
// rewritten "(a, b)", so its typed characters tell.
std::string_view as_typed(const QuestionToken& list) {
    // The result is a view into the token's own strings, so it must not outlive the token.
    return list.text.starts_with("(") && !list.written.empty() ? std::string_view(list.written)
                                                               : std::string_view(list.text);
}

}  // namespace

bool point_before_three_digits(std::string_view text) {
    const std::string_view digits = unsigned_part(text);
    const std::size_t point = digits.find('.');
    // A point at index 0 has no digits before it, and one past index 3 has more than a thousands
    // group can hold. A leading zero, as in "0.125", can only be a decimal.
    if (point == std::string_view::npos || point == 0 || point > 3 || digits.front() == '0')
        return false;
    // The length allows exactly one group: "10.000" has its point at 2 and 6 characters, which is
    // 2 + 4, while "1.2000" has 6 where 5 are needed.
    return all_digits(digits.substr(0, point)) && digits.size() == point + 4 &&
           all_digits(digits.substr(point + 1));
}

bool writes_decimal_comma(std::span<const QuestionToken> tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const QuestionToken& token = tokens[i];
        if (token.kind == TokenKind::List) {
            if (list_commas(as_typed(token)).decimal)
                return true;
            continue;
        }
        if (token.kind != TokenKind::Number) continue;
        const std::string_view digits = unsigned_part(token.text);
        // "1.200.000": two points, so neither marks decimals.
        if (point_before_three_digits(digits) && glued_number_at(tokens, i + 1) &&
            tokens[i + 1].text.size() == 4 && tokens[i + 1].text.front() == '.' &&
            all_digits(std::string_view(tokens[i + 1].text).substr(1)))
            return true;
        // "6,50" is seen as three tokens, the last two glued to what precedes them. A space after
        // the comma, as in "6, 50", parts two values and proves nothing.
        if (!comma_at(tokens, i + 1) || !glued_number_at(tokens, i + 2)) continue;
        const std::string_view after = tokens[i + 2].text;
        // "1.200,50": points group, the comma marks decimals.
        if (point_before_three_digits(digits) && all_digits(after)) return true;
        // "12,15,11" written without spaces is a run of numbers, not one.
        const bool in_run = (comma_at(tokens, i + 3) && glued_number_at(tokens, i + 4)) ||
                            (i >= 2 && comma_at(tokens, i - 1) && !token.spaced &&
                             tokens[i - 2].kind == TokenKind::Number);
        if (!in_run && decimal_comma(digits, after)) return true;
    }
    return false;
}

bool writes_currency(std::span<const QuestionToken> tokens) {
    // A list keeps its signs in its text: "[$40,000, $70,000]".
    static constexpr std::array<std::string_view, 7> SIGNS = {"$", "€", "£", "¥", "₹", "₩", "₽"};
    // A sign inside a list is no token of its own, so lists are searched by substring while other
    // tokens are tested whole.
    return std::ranges::any_of(tokens, [](const QuestionToken& token) {
        return is_currency_sign(token) ||
               (token.kind == TokenKind::Word && is_currency_word(token.lower)) ||
               (token.kind == TokenKind::List &&
                std::ranges::any_of(SIGNS, [&](std::string_view sign) {
                    return token.text.find(sign) != std::string::npos;
                }));
    });
}

ListCommas list_commas(std::string_view written) {
    ListCommas commas{std::string(written)};
    // Only a flat list: inside nested brackets the inner lists keep their own commas.
    const std::size_t opens = static_cast<std::size_t>(
        std::ranges::count_if(written, [](char c) { return c == '[' || c == '('; }));
    // Text with no bracket or with several comes back unaltered with both flags false, so a nested
    // list also counts as settled in list_marks_settled.
    if (opens != 1) return commas;
    bool spaced = false;
    for (std::size_t i = 0; i + 1 < written.size(); ++i)
        spaced = spaced || (written[i] == ',' && (written[i + 1] == ' ' || written[i + 1] == '\t' ||
                                                  written[i + 1] == '\n'));
    // Without one comma followed by white space, "[120,150,200]" would be taken for grouped
    // thousands and its items fused into one number.
    if (!spaced) return commas;
    std::string text;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        const bool between_digits =
            c == ',' && i > 0 && is_digit(written[i - 1]) && i + 1 < written.size() &&
            is_digit(written[i + 1]);
        if (!between_digits) {
            text += c;
            continue;
        }
        std::size_t from = i;
        while (from > 0 && (is_digit(written[from - 1]) || written[from - 1] == ','))
            --from;
        std::size_t to = i + 1;
        while (to < written.size() && is_digit(written[to]))
            ++to;
        const std::string_view before = written.substr(from, i - from);
        const std::string_view after = written.substr(i + 1, to - i - 1);
        // Every group before this comma is part of the same number ("1,200,000").
        const std::string_view lead = before.substr(0, before.find(','));
        // In "[1,200, 1,500]" the lead "1" and the group "200" are no decimal, so the comma is
        // dropped and the text becomes "[1200, 1500]". In "[1,5, 2,5]" the comma stays and only
        // the flag is set, since the list cannot then be split on its commas.
        if (!decimal_comma(lead, after)) {
            if (!commas.grouped)
                commas.first_grouped = std::string(written.substr(from, to - from));
            commas.grouped = true;
        } else {
            commas.decimal = true;
            text += c;
        }
    }
    commas.text = std::move(text);
    return commas;
}

ListWriting list_writing(std::span<const QuestionToken> tokens, std::size_t at) {
    const QuestionToken& token = tokens[at];
    const std::string_view written = as_typed(token);
    ListCommas commas = list_commas(written);
    // Returning here on the list's own decimal commas means that a decimal comma found by the next
    // scan stands elsewhere in the question.
    if (commas.decimal || given_to_other_names(tokens, at)) return {token.text, unread_list_doubt(written)};
    const bool decimal_commas = writes_decimal_comma(tokens);
    if (commas.grouped && decimal_commas)
        return {token.text, two_way_doubt(commas.first_grouped, decimal_reading(commas.first_grouped),
                                          whole_reading(commas.first_grouped))};
    // With no grouping comma to remove, the token's own text is used again, because a
    // parenthesised list was examined in its typed form.
    if (!commas.grouped) commas.text = token.text;
    // The items written with a point before three digits.
    std::string text;
    const std::string& source = commas.text;
    // Runs of digits and points are taken as items; other characters, signs included, are copied
    // through one at a time. Each branch moves `i` forward, so the loop ends.
    for (std::size_t i = 0; i < source.size();) {
        std::size_t to = i;
        while (to < source.size() && (is_digit(source[to]) || source[to] == '.'))
            ++to;
        if (to == i) {
            text += source[i++];
            continue;
        }
        // The view is cut from a string_view over `source`; a substr of the string itself would be
        // a temporary and leave `item` dangling.
        const std::string_view item = std::string_view(source).substr(i, to - i);
        // Digits right after a letter belong to a code or name and keep their point. The cast is
        // needed because isalpha is undefined for negative char values.
        const bool before_ok = i == 0 || !(std::isalpha(static_cast<unsigned char>(source[i - 1])));
        if (before_ok && point_before_three_digits(item)) {
            // For "1.200" there are three outcomes: "1200" where the question writes a decimal
            // comma, a doubt where it writes only a currency, and "1.200" unchanged where it
            // writes neither. The first doubtful item ends the rewriting, and the partly built
            // text is discarded.
            if (!decimal_commas) {
                if (writes_currency(tokens))
                    return {token.text,
                            two_way_doubt(item, decimal_reading(item), whole_reading(item))};
                text += item;
            } else {
                text += whole_reading(item);
            }
        } else {
            text += item;
        }
        i = to;
    }
    return {std::move(text)};
}

bool list_marks_settled(const QuestionToken& list) {
    // Only commas are judged here; a point before three digits does not make the list unsettled.
    const ListCommas commas = list_commas(as_typed(list));
    return !commas.grouped && !commas.decimal;
}

std::string two_way_doubt(std::string_view written, std::string_view decimal,
                          std::string_view whole) {
    // For "6,000" the message opens "'6,000' reads two ways, as 6 and as 6000".
    return "'" + std::string(written) + "' reads two ways, as " + std::string(decimal) + " and as " +
           std::string(whole) + ": write it without the mark, or with its decimals";
}

std::string decimal_reading(std::string_view written) {
    std::string text(written);
    const std::size_t mark = text.find_first_of(".,");
    // Text without a mark must leave before the zeros are stripped, or "1200" would become "12".
    if (mark == std::string::npos) return text;
    text[mark] = '.';
    // The mark itself stops this loop, so the text never runs empty: "1.200" becomes "1.2", and
    // "6,000" becomes "6." and then loses its point.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string whole_reading(std::string_view written) {
    std::string text;
    // All marks go, not just the first, and a sign is kept: "-1.500" gives "-1500".
    for (char c : written)
        if (c != '.' && c != ',') text += c;
    return text;
}

}  // namespace ko::ask
