/*
 * Rewrites a formula by successive passes over a string of UTF-8 bytes, each taking the whole text
 * and returning a new one. No pass keeps state for the next, so the order of calls is what ties
 * them together. Function powers need "^" already turned into "**", and they must be handled
 * before implicit products are inserted, since that pass would turn sin**2(x) into sin**2*(x) and
 * hide the power from the pattern.
 */
#include "symparse/math_rewrites.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "pyre/compiled_pattern.h"
#include "pyre/matching.h"
#include "pyre/split_sub.h"
#include "symparse/tree_to_expr.h"

namespace ko::symparse {
namespace {

// Every pattern here is a constant of this file and compiles; a refusal is a
// fault of the program itself.
pyre::PatternRef fixed_pattern(std::string_view pattern) {
    auto compiled = pyre::re_compile(pattern, 0);
    if (!compiled) {
        std::fputs("a fixed pattern\n", stderr);
        std::abort();
    }
    return std::move(*compiled);
}

// The search resumes after the replaced piece of the source, so inserted text is never scanned
// again. The searched piece must not be empty, or the loop would not advance.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start);
    text = std::move(out);
}

// Group 1 is the function name and group 2 the exponent; the match ends on the opening
// parenthesis. The names go in unescaped, so the table must hold no regex metacharacters.
std::string function_power_pattern() {
    std::string names;
    for (const MathFunction& f : MATH_FUNCTION_TABLE) {
        if (!names.empty()) names += '|';
        names += f.name;
    }
    return "\\b(" + names + ")\\s*\\*\\*\\s*(\\d+)\\s*\\(";
}

constexpr int MAX_FUNCTION_POWERS = 4;

bool is_symbol_or_e(char c) {
    return c == 'x' || c == 'y' || c == 'z' || c == 't' || c == 'e';
}

// The function lookup comes before the split into letters, so a name in the table stays whole and
// its parenthesis remains an argument list. With a parenthesis after it, xy becomes "x*y*"; a run
// with any other letter, such as theta, is returned unchanged.
std::string rewritten_run(std::string_view run, bool before_parenthesis) {
    const std::string star = before_parenthesis ? "*" : "";
    if (run == "pi" || (run.size() == 1 && is_symbol_or_e(run[0]))) return std::string(run) + star;
    if (find_math_function(run) != nullptr) return std::string(run);
    bool all_symbols = true;
    for (char c : run)
        all_symbols = all_symbols && is_symbol_or_e(c);
    if (!all_symbols) return std::string(run);
    std::string product;
    for (char c : run) {
        if (!product.empty()) product += '*';
        product += c;
    }
    return product + star;
}

}  // namespace

std::string replace_fixed_pattern(std::string_view pattern, std::string_view replacement,
                                  std::string_view subject) {
    const pyre::PatternRef compiled = fixed_pattern(pattern);
    auto replaced = pyre::re_sub(*compiled, replacement, subject);
    if (!replaced) return std::string(subject);
    return std::move(*replaced);
}

std::string replace_notation_characters(std::string_view text) {
    // No replacement contains a character that another entry searches for, so the order of the
    // entries does not matter.
    static constexpr std::pair<std::string_view, std::string_view> REPLACEMENTS[] = {
        {"^", "**"},      {"\u2212", "-"},   {"\u00B7", "*"},   {"\u00D7", "*"},
        {"\u03C0", "pi"}, {"\u00B2", "**2"}, {"\u00B3", "**3"}, {"\u03B8", "theta"},
        {"{", "("},       {"[", "("},        {"}", ")"},        {"]", ")"},
    };
    std::string out(text);
    for (const auto& [from, to] : REPLACEMENTS)
        replace_all(out, from, to);
    return out;
}

std::string rewrite_function_powers(std::string text) {
    static const std::string PATTERN = function_power_pattern();
    const pyre::PatternRef compiled = fixed_pattern(PATTERN);
    // Each round searches the new text from the start, which also reaches a power nested in the
    // argument of one already rewritten.
    for (int round = 0; round < MAX_FUNCTION_POWERS; ++round) {
        auto found = pyre::re_dispatch(*compiled, pyre::MatchMethod::Search, text, 0);
        if (!found || !*found) break;
        const pyre::MatchData& m = **found;
        const pyre::Span whole = *m.byte_spans[0];
        const pyre::Span name = *m.byte_spans[1];
        const pyre::Span digits = *m.byte_spans[2];
        // The pattern ends with the parenthesis, so the last matched byte is where the depth count
        // starts.
        const std::size_t open = whole.end - 1;
        std::size_t close = open;
        int depth = 0;
        for (; close < text.size(); ++close) {
            if (text[close] == '(') ++depth;
            if (text[close] == ')' && --depth == 0) break;
        }
        // The argument is never closed, so the text stays as it is.
        if (close >= text.size()) break;
        // For sin**2(x)+1, open is 6 and close is 8, which gives (sin(x))**2+1.
        text = text.substr(0, whole.start) + "(" + text.substr(name.start, name.end - name.start) +
               text.substr(open, close + 1 - open) + ")**" +
               text.substr(digits.start, digits.end - digits.start) + text.substr(close + 1);
    }
    return text;
}

std::string rewrite_names(const std::string& text) {
    const pyre::PatternRef compiled = fixed_pattern("[A-Za-z_]+");
    auto runs = pyre::collect_matches(*compiled, text);
    if (!runs) return text;
    std::string out;
    std::size_t copied = 0;
    for (const pyre::MatchRecord& run : *runs) {
        const pyre::Span span = run.whole();
        out.append(text, copied, span.start - copied);
        const bool before_parenthesis = span.end < text.size() && text[span.end] == '(';
        out += rewritten_run(std::string_view(text).substr(span.start, span.end - span.start),
                             before_parenthesis);
        copied = span.end;
    }
    // Copies what follows the last run, or the whole text when there was none.
    out.append(text, copied);
    return out;
}

std::string insert_implicit_products(const std::string& text) {
    // The lookahead keeps 2e5 whole but lets 2exp become 2*exp. For 2(x+1)(x-1), this step gives
    // 2*(x+1)(x-1) and the next one 2*(x+1)*(x-1).
    const std::string after_digits =
        replace_fixed_pattern(R"((\d)\s*(?![eE][-+]?\d)([A-Za-z(]))", R"(\1*\2)", text);
    return replace_fixed_pattern(R"(\)\s*([A-Za-z0-9(]))", R"()*\1)", after_digits);
}

}  // namespace ko::symparse
