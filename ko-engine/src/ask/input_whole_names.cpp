/*
 * Collects the word sequences an input may be called by, from its symbol, its documented slot
 * phrases and the opening of its meaning. capability_whole_names runs input_whole_names for each
 * declared input, which in turn takes the meaning's names from meaning_names.
 */
#include "ask/input_whole_names.h"

#include <algorithm>
#include <utility>

#include "ask/question_tokens.h"
#include "ask/terms.h"
#include "ask/word_classes.h"

namespace ko::ask {

WholeNames meaning_names(std::string_view meaning) {
    const QuestionTokens tokens = tokenize_question(meaning);
    std::vector<std::string> name, other;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const QuestionToken& token = tokens[k];
        if (token.kind == TokenKind::Word && !is_stop_word(token.lower)) {
            name.push_back(token.lower);
            other.push_back(token.lower);
            continue;
        }
        // Brackets count only around a single word that follows a name word. In "backorder
        // (shortage) cost", other goes from "backorder" to "shortage", k moves to the ")" and the
        // loop steps on to "cost", which both lists take.
        const bool bracketed_word = token.text == "(" && !other.empty() && k + 2 < tokens.size() &&
                                    tokens[k + 1].kind == TokenKind::Word &&
                                    tokens[k + 2].text == ")";
        if (!bracketed_word) break;
        other.back() = tokens[k + 1].lower;
        k += 2;
    }
    WholeNames names;
    // Names of one word are dropped. name is copied, not moved, because the next line still
    // compares other with it; without brackets the two are equal and only one is kept.
    if (name.size() >= 2) names.push_back(name);
    if (other.size() >= 2 && other != name) names.push_back(std::move(other));
    return names;
}

WholeNames input_whole_names(const pack::ProcedureSpec& spec, const std::string& input,
                             const std::vector<SlotPhrase>& slot_phrases) {
    WholeNames names{split_texts(input, '_')};
    for (const SlotPhrase& phrase : slot_phrases)
        if (phrase.input == input) names.push_back(phrase.words);
    // An input the spec does not declare gets no names from a meaning, only those above.
    if (const auto own = std::ranges::find(spec.inputs, input, &pack::InputSpec::symbol);
        own != spec.inputs.end())
        for (std::vector<std::string>& name : meaning_names(own->meaning))
            names.push_back(std::move(name));
    return names;
}

// Entry i belongs to spec.inputs[i].
std::vector<WholeNames> capability_whole_names(const pack::ProcedureSpec& spec,
                                               const std::vector<SlotPhrase>& slot_phrases) {
    std::vector<WholeNames> names;
    names.reserve(spec.inputs.size());
    for (const pack::InputSpec& input : spec.inputs)
        names.push_back(input_whole_names(spec, input.symbol, slot_phrases));
    return names;
}

}  // namespace ko::ask
