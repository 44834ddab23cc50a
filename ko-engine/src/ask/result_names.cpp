#include "ask/result_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ask/input_whole_names.h"
#include "ask/neighbour_words.h"
#include "ask/word_classes.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

// The words of a name that say what it is, as terms: no function word.
TermSet name_terms(const std::vector<std::string>& words) {
    TermSet terms;
    for (const std::string& word : words)
        if (!is_stop_word(word) && !is_value_neutral(word))
            insert_term(terms, normalize_term(word));
    return terms;
}

// "control limit in MADs (default 4)": the things counted, written in the
// plural right after "in" in the meaning's name, that the name before it
// does not write.
TermSet counted_in(std::string_view meaning) {
    const std::string lower = unicode::to_lower(meaning.substr(0, meaning.find_first_of("(:;,")));
    const std::vector<std::string> words = phrase_words(lower);
    const auto in = std::ranges::find(words, "in");
    if (in == words.end() || in + 1 == words.end()) return {};
    const std::string& unit = *(in + 1);
    if (is_stop_word(unit) || is_value_neutral(unit) || normalize_term(unit) == unit) return {};
    TermSet measure;
    insert_term(measure, normalize_term(unit));
    for (const std::string& term : name_terms({words.begin(), in}))
        measure.erase(term);
    return measure;
}

}  // namespace

TermSet name_right_before(const QuestionTokens& tokens, std::size_t first) {
    static constexpr std::array<std::string_view, 8> STATING = {"=",   ":",    "is", "are",
                                                                "was", "were", "of", "being"};
    constexpr std::size_t MOST_WORDS = 6;
    std::size_t k = first;
    if (k > 0 && std::ranges::find(STATING, tokens[k - 1].lower) != STATING.end()) --k;
    std::vector<std::string> words;
    for (; k > 0 && words.size() < MOST_WORDS; --k) {
        const QuestionToken& token = tokens[k - 1];
        if (token.kind != TokenKind::Word || is_stop_word(token.lower) ||
            is_value_stating_verb(token.lower))
            break;
        for (std::string& piece : phrase_words(token.lower))
            words.push_back(std::move(piece));
    }
    return name_terms(words);
}

ResultNames capability_result_names(const pack::ProcedureSpec& spec) {
    ResultNames names;
    for (const pack::OutputSpec& output : spec.outputs) {
        // A result solved for from the others ("L = lambda W") is an input too.
        if (std::ranges::find(spec.inputs, output.symbol, &pack::InputSpec::symbol) !=
            spec.inputs.end())
            continue;
        if (TermSet symbol = name_terms(split_texts(unicode::to_lower(output.symbol), '_'));
            !symbol.empty())
            names.results.push_back(std::move(symbol));
        for (const std::vector<std::string>& name : meaning_names(output.meaning.view()))
            if (TermSet terms = name_terms(name); !terms.empty())
                names.results.push_back(std::move(terms));
    }
    for (const pack::InputSpec& input : spec.inputs)
        names.measures.push_back(counted_in(input.meaning));
    return names;
}

bool names_own_result(const TermSet& written, const TermSet& own, const ResultNames& results,
                      const InputNames& names) {
    const auto holds = [&](const TermSet& whole) {
        return std::ranges::all_of(whole,
                                   [&](const std::string& term) { return written.contains(term); });
    };
    std::size_t result = 0;
    for (const TermSet& whole : results.results)
        // "holding cost per year" writes only words the inputs are named by:
        // loosely written, it may be the holding cost given.
        if (holds(whole) && std::ranges::any_of(whole, [&](const std::string& term) {
                return !names.known.contains(term);
            }))
            result = std::max(result, whole.size());
    if (result == 0) return false;
    return std::ranges::none_of(names.inputs, [&](const ValueName& input) {
        return whole_name_written(written, input) >= result || writes_whole_name(own, input);
    });
}

bool names_only_measure(const TermSet& written, const ResultNames& results, std::size_t i) {
    return i < results.measures.size() && !written.empty() && !results.measures[i].empty() &&
           std::ranges::all_of(written, [&](const std::string& term) {
               return results.measures[i].contains(term);
           });
}

}  // namespace ko::ask
