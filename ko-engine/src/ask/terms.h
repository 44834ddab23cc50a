// Term normalisation: the one way the question reader compares words, so a
// question's "costs", a keyword "cost" and a name's "Cost" meet as one term.
// Also the stop words every reader drops, the term sets terms are collected
// in, and the weighted fields of the search index.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ko::ask {

// The 110 lower-case words the reader drops from queries and indexed texts.
extern const std::array<std::string_view, 110> STOP_WORDS;
[[nodiscard]] bool is_stop_word(std::string_view word);

// One word to its term: a lone Greek letter by its name (μ gives "mu"),
// "times" as it is, words of up to three characters unchanged, else a plural
// "ies" (five characters or more) to "y" and a plural "s" dropped unless the
// word ends in "ss", "us" or "is". Letter case is not changed.
[[nodiscard]] std::string normalize_term(std::string_view word);

// Whether the word is the name of a Greek letter that normalize_term reads a
// lone letter as ("mu", "lambda").
[[nodiscard]] bool is_greek_letter_name(std::string_view word);

// The terms of a free text in text order, duplicates kept: each word token,
// apostrophes removed, normalised, unless it (or its term) is a stop word;
// then each piece of a hyphenated word that is not a stop word.
[[nodiscard]] std::vector<std::string> text_terms(std::string_view text);

using TermSet = std::unordered_set<std::string>;

// Adds the term; true when the set already held it.
bool insert_term(TermSet& set, std::string term);
void extend_terms(TermSet& set, std::vector<std::string> terms);

// One kind of a capability's searchable texts with its weight.
struct WeightedField {
    float weight = 0.0f;
    TermSet terms;
};

// Appends a field of the union of the texts' terms (empty for no texts).
void weighted_field(std::vector<WeightedField>& fields, const std::vector<std::string>& texts,
                    float weight);

}  // namespace ko::ask
