#include "ask/own_name_sentences.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ask/terms.h"
#include "ask/text_memo.h"
#include "ask/word_classes.h"

namespace ko::ask {

namespace {

// A name's words as a question writes them, read once per name.
const std::vector<std::string>& name_words(std::string_view name) {
    thread_local pack::TextMap<std::vector<std::string>> read;
    return remembered(read, name, phrase_words);
}

// "not", "never", "isn't": a word denying what the sentence names.
bool negates(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 4> NEGATIONS = {"not", "no", "never", "nor"};
    const std::string bare = without_apostrophes(token.lower);
    return std::ranges::find(NEGATIONS, bare) != NEGATIONS.end() ||
           (bare != token.lower && bare.ends_with("nt"));
}

}  // namespace

bool names_only_own_capability(const QuestionTokens& tokens, std::size_t first, std::size_t last,
                               const pack::ProcedureSpec& spec) {
    const std::vector<std::string> words =
        question_words(QuestionTokens(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                                      tokens.begin() + static_cast<std::ptrdiff_t>(last)));
    if (std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                    tokens.begin() + static_cast<std::ptrdiff_t>(last), negates))
        return false;
    // The longest of the capability's names the sentence writes.
    std::size_t from = 0, to = 0;
    const auto try_name = [&](std::string_view name) {
        const std::vector<std::string>& run = name_words(name);
        if (run.empty() || run.size() <= to - from) return;
        const auto found = std::ranges::search(words, run);
        if (found.empty()) return;
        from = static_cast<std::size_t>(found.begin() - words.begin());
        to = from + run.size();
    };
    try_name(spec.name.view());
    for (const std::string& keyword : spec.keywords)
        try_name(keyword);
    if (to == from) return false;
    // "Model: Exponential smoothing forecast.": words of the full name beside
    // a keyword are the name still.
    const std::vector<std::string>& full = name_words(spec.name.view());
    const auto of_name = [&](const std::string& word) { return std::ranges::find(full, word) != full.end(); };
    while (from > 0 && of_name(words[from - 1]))
        --from;
    while (to < words.size() && of_name(words[to]))
        ++to;
    std::size_t beside = 0;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if ((from <= k && k < to) || is_stop_word(words[k])) continue;
        if (k + 1 != from && k != to) return false;
        ++beside;
    }
    return beside <= 1;
}

}  // namespace ko::ask
