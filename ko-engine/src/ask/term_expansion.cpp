/*
 * Finds the vocabulary words a query word may stand for in one pass over the whole vocabulary.
 * Each entry is tried as equal, then as an extension of the query word, then by edit distance, and
 * the first test that settles it gives the weight. The matches are then ranked and cut to the
 * group limit.
 */
#include "ask/term_expansion.h"

#include <algorithm>
#include <optional>

#include "unicode/utf8.h"

namespace ko::ask {

namespace {

constexpr float EXACT = 1.0f;
constexpr float PREFIX_TYPING = 0.85f;
constexpr float PREFIX = 0.7f;
constexpr float ONE_EDIT = 0.65f;
constexpr float TWO_EDITS = 0.5f;

std::vector<char32_t> window(std::string_view text) {
    std::vector<char32_t> out;
    for (char32_t c : unicode::code_points(text)) {
        if (out.size() == EDIT_WINDOW) break;
        out.push_back(c);
    }
    return out;
}

// The Levenshtein distance of a and b when it is at most k.
std::optional<std::size_t> distance_within(const std::vector<char32_t>& a,
                                           const std::vector<char32_t>& b, std::size_t k) {
    std::vector<std::size_t> row(b.size() + 1), next(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 0; i < a.size(); ++i) {
        next[0] = i + 1;
        bool within = next[0] <= k;
        for (std::size_t j = 0; j < b.size(); ++j) {
            next[j + 1] = std::min({row[j + 1] + 1, next[j] + 1, row[j] + (a[i] == b[j] ? 0 : 1)});
            within = within || next[j + 1] <= k;
        }
        // The smallest cell of a row never falls in later rows, so once none is within k the final
        // distance cannot be either.
        if (!within) return std::nullopt;
        std::swap(row, next);
    }
    if (row[b.size()] > k) return std::nullopt;
    return row[b.size()];
}

}  // namespace

TermGroup expand_term(const std::vector<std::string>& vocabulary, std::string_view term,
                      bool prefix_mode) {
    TermGroup group;
    if (vocabulary.empty()) return group;
    const std::size_t n = unicode::count_code_points(term);
    const float prefix_weight = prefix_mode ? PREFIX_TYPING : PREFIX;
    const std::size_t k = n <= 6 ? 1 : 2;
    const std::vector<char32_t> a = window(term);
    for (const std::string& w : vocabulary) {
        if (w == term) {
            group.push_back({w, EXACT});
            continue;
        }
        // Short terms get fewer guesses: one character matches only itself, two extend only in
        // prefix mode, three extend in both modes, and edits start at four.
        if (n <= 1) continue;
        const bool extends = w.size() > term.size() && w.starts_with(term);
        if (n <= 3) {
            if (extends && (n == 3 || prefix_mode)) group.push_back({w, prefix_weight});
            continue;
        }
        if (extends) {
            group.push_back({w, prefix_weight});
            continue;
        }
        // The length test first, without decoding the word.
        const std::size_t m = std::min(unicode::count_code_points(w), EDIT_WINDOW);
        // Each edit changes the length by at most one, so a 5-character term (k = 1) skips a
        // 7-character word.
        const std::size_t gap = a.size() > m ? a.size() - m : m - a.size();
        if (gap > k) continue;
        const std::vector<char32_t> b = window(w);
        // The distance can be 0 for unequal words that differ only past the window; they get the
        // one-edit weight.
        if (const std::optional<std::size_t> d = distance_within(a, b, k))
            group.push_back({w, *d <= 1 ? ONE_EDIT : TWO_EDITS});
    }
    // Sorting before the cut drops the lowest weights, and ordering ties by word keeps the result
    // independent of vocabulary order.
    std::ranges::stable_sort(group, [](const TermExpansion& x, const TermExpansion& y) {
        if (x.weight != y.weight) return x.weight > y.weight;
        return x.word < y.word;
    });
    if (group.size() > MAX_GROUP_SIZE) group.resize(MAX_GROUP_SIZE);
    return group;
}

}  // namespace ko::ask
