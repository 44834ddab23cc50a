#include "ask/textbook_initials.h"

#include <algorithm>
#include <optional>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "ask/terms.h"
#include "ask/text_memo.h"
#include "ask/word_classes.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

// The words of a meaning's name, before any aside ("safety stock" of
// "safety stock (optional, default 0)"), with no function word: every word
// whose initial a textbook may write.
const std::vector<std::string>& name_words(std::string_view meaning) {
    thread_local pack::TextMap<std::vector<std::string>> table;
    return remembered(table, meaning, [](std::string_view text) {
        std::vector<std::string> words;
        for (std::string& word : phrase_words(unicode::to_lower(text.substr(0, text.find_first_of("(:;")))))
            if (!word.empty() && !is_stop_word(word)) words.push_back(std::move(word));
        return words;
    });
}

bool is_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether the method's formula writes `letter` as a symbol of its own ("D",
// "S" and "H" of "Q* = sqrt(2 D S / H)"), in the case written: "n" of a
// sample is no "N" of a count of stations.
bool method_writes_letter(std::string_view method, char letter) {
    for (std::size_t k = 0; k < method.size(); ++k)
        if (method[k] == letter && (k == 0 || !is_alnum(method[k - 1])) &&
            (k + 1 == method.size() || !is_alnum(method[k + 1])))
            return true;
    return false;
}

bool is_deviation(const std::vector<std::string>& words) {
    return std::ranges::any_of(words, [](const std::string& w) { return w == "deviation" || w == "sd"; });
}

// Initials spell the words a name opens with ("SS" of "safety stock", "CSL"
// of "cycle service level"), never a run inside it ("servers considered" of
// "maximum servers considered").
bool spells_initials(const std::vector<std::string>& words, std::string_view written) {
    if (words.size() < written.size()) return false;
    for (std::size_t j = 0; j < written.size(); ++j)
        if (words[j].front() != written[j]) return false;
    return true;
}

// Whether one letter stands for this input of a capability: its formula
// writes the letter, and the letter opens a word of the input's meaning that
// is no standard deviation's.
bool letter_fits(const pack::ProcedureSpec& spec, const pack::InputSpec& input, char letter) {
    if (!method_writes_letter(spec.method.view(), letter)) return false;
    const std::vector<std::string>& words = name_words(input.meaning);
    const char initial = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return !is_deviation(words) &&
           std::ranges::any_of(words, [&](const std::string& w) { return w.front() == initial; });
}

// Whether the letter stands for an input of the same symbol in some other
// capability: a capability
// whose formula does not write it ("C" of a cycle time beside the
// positional weights) borrows it where the question names that capability.
bool borrowed_letter_fits(const pack::EnginePack& pack, const pack::InputSpec& input, char letter) {
    bool lent = false;
    for (const pack::ProcedureSpec& other : pack.procedures)
        for (const pack::InputSpec& same : other.inputs)
            if (same.symbol == input.symbol && letter_fits(other, same, letter)) lent = true;
    return lent;
}

// "σ_d", "sigma_L": the standard deviation of the quantity the letter after
// the mark stands for, as the formula writes it ("sigma_d"); that letter, or
// nothing.
std::optional<char> deviation_letter(const QuestionToken& token) {
    const std::string_view text = token.text;
    const std::size_t mark = text.rfind('_');
    if (token.kind != TokenKind::Word || mark == std::string_view::npos || mark + 2 != text.size() ||
        !std::isalpha(static_cast<unsigned char>(text.back())))
        return std::nullopt;
    const std::string head = normalize_term(unicode::to_lower(text.substr(0, mark)));
    if (head != "sigma" && head != "sd") return std::nullopt;
    return text.back();
}

// The one input that is a standard deviation of the quantity `letter`
// stands for, where the formula writes "sigma_<letter>".
const pack::InputSpec* deviation_by_letter(const pack::ProcedureSpec& spec, char letter) {
    const std::string written = std::string("sigma_") + letter;
    const std::string_view method = spec.method.view();
    if (method.find(written) == std::string_view::npos) return nullptr;
    const char initial = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const pack::InputSpec* found = nullptr;
    for (const pack::InputSpec& input : spec.inputs) {
        const std::vector<std::string>& words = name_words(input.meaning);
        if (!is_deviation(words) ||
            std::ranges::none_of(words, [&](const std::string& w) {
                return w != "standard" && w != "deviation" && w.front() == initial;
            }))
            continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

}  // namespace

const pack::InputSpec* input_by_initials(const pack::EnginePack& pack, const pack::ProcedureSpec& spec,
                                         const QuestionToken& token, bool named) {
    if (const std::optional<char> letter = deviation_letter(token)) return deviation_by_letter(spec, *letter);
    const std::string& written = token.lower;
    if (token.kind != TokenKind::Word || written.empty() || written.size() > 3 ||
        !std::ranges::all_of(written, [](char c) { return c >= 'a' && c <= 'z'; }))
        return nullptr;
    const bool one = written.size() == 1;
    std::vector<const pack::InputSpec*> fitting;
    for (const pack::InputSpec& input : spec.inputs) {
        const bool fits = one ? letter_fits(spec, input, token.text[0]) ||
                                    (named && !method_writes_letter(spec.method.view(), token.text[0]) &&
                                     borrowed_letter_fits(pack, input, token.text[0]))
                              : spells_initials(name_words(input.meaning), written);
        if (fits) fitting.push_back(&input);
    }
    return fitting.size() == 1 ? fitting.front() : nullptr;
}

}  // namespace ko::ask
