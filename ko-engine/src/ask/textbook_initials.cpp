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
// The statistic a name opens with is no word of the quantity's own: "LT" is
// the initials of "mean lead time" as of "lead time".
bool is_statistic(const std::string& word) { return word == "mean" || word == "average" || word == "expected"; }

std::size_t first_own_word(const std::vector<std::string>& words) {
    std::size_t k = 0;
    while (k < words.size() && is_statistic(words[k])) ++k;
    return k;
}

bool spells_from(const std::vector<std::string>& words, std::size_t first, std::string_view written) {
    if (words.size() - first < written.size()) return false;
    for (std::size_t j = 0; j < written.size(); ++j)
        if (words[first + j].front() != written[j]) return false;
    return true;
}

bool spells_initials(const std::vector<std::string>& words, std::string_view written) {
    return spells_from(words, 0, written) || spells_from(words, first_own_word(words), written);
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

// "σ_d", "sigma_L", "sigma_LT": the standard deviation of the quantity the
// letters after the mark stand for; those letters, or nothing.
std::optional<std::string_view> deviation_initials(const QuestionToken& token) {
    const std::string_view text = token.text;
    const std::size_t mark = text.rfind('_');
    if (token.kind != TokenKind::Word || mark == std::string_view::npos || mark + 1 == text.size() ||
        text.size() - mark - 1 > 3 ||
        !std::ranges::all_of(text.substr(mark + 1), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }))
        return std::nullopt;
    const std::string head = normalize_term(unicode::to_lower(text.substr(0, mark)));
    if (head != "sigma" && head != "sd") return std::nullopt;
    return text.substr(mark + 1);
}

// The words of a deviation's meaning that name the quantity it is of
// ("lead time" of "standard deviation of the lead time").
std::vector<std::string> deviated_words(const std::vector<std::string>& words) {
    std::vector<std::string> own;
    for (const std::string& w : words)
        if (w != "standard" && w != "deviation" && w != "sd") own.push_back(w);
    return own;
}

// The one input that is a standard deviation of the quantity the initials
// stand for: one letter where the formula writes "sigma_<letter>" and the
// letter opens a word of the quantity, several where they spell its words.
const pack::InputSpec* deviation_by_initials(const pack::ProcedureSpec& spec, std::string_view written) {
    const bool one = written.size() == 1;
    if (one && spec.method.view().find(std::string("sigma_") + written[0]) == std::string_view::npos) return nullptr;
    const std::string lower = unicode::to_lower(written);
    const pack::InputSpec* found = nullptr;
    for (const pack::InputSpec& input : spec.inputs) {
        const std::vector<std::string>& words = name_words(input.meaning);
        if (!is_deviation(words)) continue;
        const std::vector<std::string> own = deviated_words(words);
        const bool fits = one ? std::ranges::any_of(own, [&](const std::string& w) { return w.front() == lower[0]; })
                              : spells_initials(own, lower);
        if (!fits) continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

}  // namespace

const pack::InputSpec* input_by_initials(const pack::EnginePack& pack, const pack::ProcedureSpec& spec,
                                         const QuestionToken& token, bool named) {
    if (const std::optional<std::string_view> initials = deviation_initials(token))
        return deviation_by_initials(spec, *initials);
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
    if (fitting.size() == 1) return fitting.front();
    // Only the formula's own letter is told apart: one borrowed from another
    // capability says too little of which input it is.
    if (!one || !method_writes_letter(spec.method.view(), token.text[0])) return nullptr;
    // A letter several inputs' words open names the one whose own symbol it
    // opens: "L" for lead_time, not service_level; "p" for price, not cost.
    const char initial = static_cast<char>(std::tolower(static_cast<unsigned char>(token.text[0])));
    const auto by_symbol = [&](const pack::InputSpec* input) {
        return !input->symbol.empty() && input->symbol.front() == initial;
    };
    if (std::ranges::count_if(fitting, by_symbol) == 1) return *std::ranges::find_if(fitting, by_symbol);
    // Else it names the quantity the formula writes its deviation by: with
    // "sigma_L" of the lead time's deviation, "L" is the mean lead time, not
    // the cycle service level.
    const pack::InputSpec* deviation = deviation_by_initials(spec, token.text.substr(0, 1));
    if (!deviation) return nullptr;
    const std::vector<std::string> quantity = deviated_words(name_words(deviation->meaning));
    const pack::InputSpec* mean = nullptr;
    for (const pack::InputSpec* input : fitting) {
        const std::vector<std::string>& words = name_words(input->meaning);
        const std::size_t own = first_own_word(words);
        if (quantity.empty() || words.size() - own < quantity.size() ||
            !std::equal(quantity.begin(), quantity.end(), words.begin() + static_cast<std::ptrdiff_t>(own)))
            continue;
        if (mean) return nullptr;
        mean = input;
    }
    return mean;
}

}  // namespace ko::ask
