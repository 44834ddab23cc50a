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
    // The longest run of the words of the capability's name and keywords
    // ("Newsvendor with Poisson demand", "Johnson's rule").
    const auto own = [&](const std::string& word) {
        const auto in = [&](std::string_view name) { return std::ranges::find(name_words(name), word) != name_words(name).end(); };
        return in(spec.name.view()) || std::ranges::any_of(spec.keywords, in);
    };
    std::size_t from = 0, to = 0;
    for (std::size_t k = 0; k < words.size();) {
        if (is_stop_word(words[k]) || !own(words[k])) {
            ++k;
            continue;
        }
        // Function words go on inside a run ("Newsvendor with Poisson
        // demand"); it ends at its last word of the name.
        std::size_t end = k + 1;
        for (std::size_t next = end; next < words.size() && (own(words[next]) || is_stop_word(words[next])); ++next)
            if (!is_stop_word(words[next])) end = next + 1;
        if (end - k > to - from) {
            from = k;
            to = end;
        }
        k = end;
    }
    // One word of a name alone ("lot" of "Best lot?") names it only where
    // it is a whole keyword.
    const std::vector<std::string> run(words.begin() + static_cast<std::ptrdiff_t>(from),
                                       words.begin() + static_cast<std::ptrdiff_t>(to));
    const auto whole = [&](std::string_view name) { return run == name_words(name); };
    if (std::ranges::count_if(run, [](const std::string& w) { return !is_stop_word(w); }) < 2 &&
        !whole(spec.name.view()) && std::ranges::none_of(spec.keywords, whole))
        return false;
    std::size_t beside = 0;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if ((from <= k && k < to) || is_stop_word(words[k])) continue;
        if (k + 1 != from && k != to) return false;
        ++beside;
    }
    return beside <= 1;
}

}  // namespace ko::ask
