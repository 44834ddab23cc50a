/*
 * Scans short free text by hand for truth-value assignments and for boolean formulas. Each reader
 * moves one byte index forward and returns nothing at the first piece that does not fit, so a
 * result means the whole text was understood, not just a part of it. The small tests above the
 * readers hold no state and decide which bytes and words belong to a name, a value or an operator.
 */
#include "figures/boolean_readers.h"

#include <algorithm>
#include <array>

#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::figures {
namespace {

constexpr std::size_t MAX_TEXT_BYTES = 400;
constexpr std::size_t MAX_NAMES = 6;

// Plain range checks, independent of the locale: the bytes of a multi-byte UTF-8 character fall in
// neither range, so they cannot become part of a name.
bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_word_byte(char c) {
    return is_ascii_letter(c) || is_ascii_digit(c) || c == '_';
}

// The vertical tab is deliberately neither a blank nor a separator here.
bool is_blank(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}
bool is_separator(char c) {
    return is_blank(c) || c == ',' || c == ';';
}

std::string ascii_lower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool is_truth_value(std::string_view word) {
    const std::string lower = ascii_lower(word);
    return lower == "true" || lower == "false" || lower == "1" || lower == "0" || lower == "t" ||
           lower == "f";
}

// The escapes are ¬, →, ↔, ⇒, ⇔, ∧, ∨ and ⊕. "-", "=" and "<" are not here because they count only
// as the start of an ASCII arrow, which the formula reader checks itself.
bool is_operator_symbol(char32_t c) {
    constexpr std::array<char32_t, 13> symbols{
        U'!',      U'&',      U'^',      U'|',      U'~',      U'\u00AC', U'\u2192',
        U'\u2194', U'\u21D2', U'\u21D4', U'\u2227', U'\u2228', U'\u2295'};
    return std::find(symbols.begin(), symbols.end(), c) != symbols.end();
}

// Expects a word already in lower case: "AND" would not be found.
bool is_operator_word(std::string_view lower) {
    constexpr std::array<std::string_view, 9> words{"or",  "and",  "not",  "xor",    "iff",
                                                    "nor", "nand", "xnor", "implies"};
    return std::find(words.begin(), words.end(), lower) != words.end();
}

}  // namespace

std::optional<std::vector<AssignmentEntry>> read_assignment_list(std::string_view text) {
    if (text.empty() || text.size() > MAX_TEXT_BYTES) return std::nullopt;
    std::vector<AssignmentEntry> entries;
    std::size_t at = 0;
    // Moves the shared index and may stop at the end of the text, so the index must be checked
    // before the next byte is read.
    const auto skip = [&](bool (*over)(char)) {
        while (at < text.size() && over(text[at]))
            ++at;
    };
    for (;;) {
        skip(is_separator);
        if (at == text.size()) {
            if (entries.empty()) return std::nullopt;
            return entries;
        }
        if (!is_ascii_letter(text[at]) && text[at] != '_') return std::nullopt;
        const std::size_t name_start = at;
        skip(is_word_byte);
        const std::string_view name = text.substr(name_start, at - name_start);
        skip(is_blank);
        if (at == text.size() || (text[at] != '=' && text[at] != ':')) return std::nullopt;
        ++at;
        skip(is_blank);
        // Blanks are passed before the start is noted, so the range holds the value alone: in "a =
        // 1" it is 4 to 5.
        const std::size_t value_start = at;
        // Takes the whole run of letters and digits, so that "10" is refused as one word rather
        // than read as "1". In "a == 1" the run is empty at the second "=", which refuses the text
        // too.
        while (at < text.size() && (is_ascii_letter(text[at]) || is_ascii_digit(text[at])))
            ++at;
        if (at == value_start || !is_truth_value(text.substr(value_start, at - value_start)))
            return std::nullopt;
        const bool repeated = std::any_of(entries.begin(), entries.end(),
                                          [&](const AssignmentEntry& e) { return e.name == name; });
        // Tested before the entry is added: a seventh name refuses the whole text instead of being
        // dropped.
        if (repeated || entries.size() == MAX_NAMES) return std::nullopt;
        entries.push_back({std::string(name), value_start, at});
    }
}

std::optional<FormulaReading> read_boolean_formula(std::string_view text) {
    if (text.size() > MAX_TEXT_BYTES) return std::nullopt;
    FormulaReading reading;
    std::size_t operators = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const unicode::Decoded d = unicode::decode_utf8(text, at);
        // A malformed byte becomes a character that no branch below accepts, so it ends the
        // reading.
        const char32_t c = d.valid ? d.code_point : unicode::REPLACEMENT_CHARACTER;
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if ((d.valid && unicode::is_white_space(c)) || c == U'(' || c == U')') {
            at += d.length;
        } else if (is_operator_symbol(c)) {
            ++operators;
            at += d.length;
        } else if (c == U'-' || c == U'=') {
            // Only "->" and "=>" pass; a lone minus or an equation such as "a = b" marks the text
            // as something other than a formula.
            if (next != '>') return std::nullopt;
            ++operators;
            at += 2;
        } else if (c == U'<') {
            const std::string_view rest = text.substr(at, 3);
            if (rest != "<->" && rest != "<=>") return std::nullopt;
            ++operators;
            at += 3;
        } else if (c == U'0' || c == U'1') {
            // A constant must stand alone: "10", "0.5" and "1a" refuse the text.
            if (at + 1 < text.size() &&
                (next == '.' || is_ascii_digit(next) || is_ascii_letter(next)))
                return std::nullopt;
            ++at;
        } else if (c < 0x80 && (is_ascii_letter(static_cast<char>(c)) || c == U'_')) {
            const std::size_t start = at;
            while (at < text.size() && is_word_byte(text[at]))
                ++at;
            const std::string_view word = text.substr(start, at - start);
            const std::string lower = ascii_lower(word);
            if (is_operator_word(lower)) {
                ++operators;
            } else if (lower != "true" && lower != "false") {
                // The name keeps its case, so "A and a" has two variables. "t" and "f" are
                // variables here, although an assignment list takes them as values.
                reading.occurrences.push_back({start, at, std::string(word)});
            }
        } else {
            return std::nullopt;
        }
    }
    for (const VariableOccurrence& o : reading.occurrences)
        reading.variables.push_back(o.name);
    // Sorting comes first because std::unique removes only neighbouring repeats: "b and a or b"
    // gives a, b.
    std::sort(reading.variables.begin(), reading.variables.end());
    reading.variables.erase(std::unique(reading.variables.begin(), reading.variables.end()),
                            reading.variables.end());
    // The limit counts distinct names, so a formula may hold more than six occurrences. A text
    // without an operator, such as a single word, is not a formula.
    if (operators == 0 || reading.variables.empty() || reading.variables.size() > MAX_NAMES)
        return std::nullopt;
    return reading;
}

}  // namespace ko::figures
