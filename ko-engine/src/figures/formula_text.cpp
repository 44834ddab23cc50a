/*
 * Tells symbols and operators from plain words by their characters alone, so no parsing or
 * evaluation takes place. holds_formula cuts the text into tokens and asks the two word tests
 * about each, stopping at the first token that is neither. ends_in_operator looks at the last
 * character that is not a blank and needs no tokens. No state is kept between calls.
 */
#include "figures/formula_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ko::figures {

namespace {

constexpr std::string_view OPERATOR_CHARS = "+-*/=<>^";
// Characters that group a formula without being operands or operators.
constexpr std::string_view GROUPING_CHARS = "()[]|";

constexpr std::array<std::string_view, 24> GREEK_NAMES = {
    "alpha", "beta",  "gamma",  "delta",   "epsilon", "zeta", "eta",     "theta",
    "iota",  "kappa", "lambda", "mu",      "nu",      "xi",   "omicron", "pi",
    "rho",   "sigma", "tau",    "upsilon", "phi",     "chi",  "psi",     "omega"};

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Only the first letter is lowered before the exact comparison, so "gamma" and "Gamma" match but
// "GAMMA" does not.
bool is_greek_name(std::string_view word) {
    std::string lower(word);
    if (!lower.empty() && lower[0] >= 'A' && lower[0] <= 'Z')
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    return std::find(GREEK_NAMES.begin(), GREEK_NAMES.end(), lower) != GREEK_NAMES.end();
}

// The blank-separated words of the text, each split further where an operator
// starts or ends, grouping characters read as blanks: "(p-v)/2" gives "p",
// "-", "v", "/", "2".
std::vector<std::string_view> formula_tokens(std::string_view text) {
    // The tokens are views into the caller's text and must not outlive it.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || GROUPING_CHARS.find(c) != std::string_view::npos) {
            ++i;
            continue;
        }
        // The first character fixes the token's kind, and the token runs on while that kind holds:
        // "n+1" breaks at "+" and again at "1".
        const bool op = OPERATOR_CHARS.find(c) != std::string_view::npos;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] != ' ' &&
               GROUPING_CHARS.find(text[j]) == std::string_view::npos) {
            const bool next_op = OPERATOR_CHARS.find(text[j]) != std::string_view::npos;
            // "^" inside a name belongs to it: "sigma^2" is one symbol.
            if (next_op != op && !(text[j] == '^' && !op)) break;
            ++j;
        }
        tokens.push_back(text.substr(i, j - i));
        i = j;
    }
    return tokens;
}

}  // namespace

bool is_formula_symbol(std::string_view word) {
    if (word.empty()) return false;
    if (std::any_of(word.begin(), word.end(),
                    [](char c) { return c == '_' || c == '^' || is_digit(c); }))
        return true;
    if (word.size() <= 2 && std::all_of(word.begin(), word.end(), is_ascii_letter)) return true;
    return is_greek_name(word);
}

bool is_formula_operator(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return OPERATOR_CHARS.find(c) != std::string_view::npos;
    });
}

bool holds_formula(std::string_view inner) {
    bool has_operator = false;
    bool has_operand = false;
    for (std::string_view token : formula_tokens(inner)) {
        // The operator test has to come first: a lone "^" also passes is_formula_symbol and would
        // otherwise count as an operand.
        if (is_formula_operator(token)) {
            has_operator = true;
        } else if (is_formula_symbol(token)) {
            has_operand = true;
        } else {
            return false;
        }
    }
    // A symbol alone ("N") or an operator alone is no formula, and neither is empty text, which
    // leaves both flags false.
    return has_operator && has_operand;
}

bool ends_in_operator(std::string_view text) {
    // Trailing blanks are skipped, so "n + " is judged by its "+".
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) return false;
    return text[last] == ',' || OPERATOR_CHARS.find(text[last]) != std::string_view::npos;
}

}  // namespace ko::figures
