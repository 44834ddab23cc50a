// The small word tests both question readers share: the phrase that names the
// asked quantity, the words around a stated value and how strongly they speak
// for one input, the next open input of a type class, and the words of a text
// that can name one particular list rather than "data" or "values" in general.
//
// Pure functions of tokens, texts and sets; they never fail.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reader_index.h"
#include "ask/terms.h"
#include "coerce/given_value.h"
#include "pack/input_spec.h"

namespace ko::ask {

// Fixed lower-case word tables, compared by exact bytes.
extern const std::array<std::string_view, 14> QUESTION_WORDS;
extern const std::array<std::string_view, 50> NON_QUESTION_OPENERS;
extern const std::array<std::string_view, 29> ASKED_PHRASE_SKIP;
extern const std::array<std::string_view, 55> CONNECTOR_WORDS;
extern const std::array<std::string_view, 5> QUALIFIER_OPENERS;
extern const std::array<std::string_view, 10> QUALIFIER_SKIP;
// Words every description of a list of numbers uses, naming none in particular.
extern const std::array<std::string_view, 26> DATASET_WORDS;

template <std::size_t N>
[[nodiscard]] bool in_table(const std::array<std::string_view, N>& table, std::string_view word) {
    for (std::string_view w : table)
        if (w.size() == word.size() && w == word) return true;
    return false;
}

// ".", "?", "!", ";" end a sentence; a "," also breaks a value's context.
[[nodiscard]] bool is_sentence_end(const QuestionToken& token);
[[nodiscard]] bool is_context_break(const QuestionToken& token);
// A number or list, or an "=" (which states a value even where what follows
// is left unread: "first unit time = ca. 50").
[[nodiscard]] bool writes_a_value(const QuestionToken& token);

// Input type classes by the declared type text.
[[nodiscard]] bool is_list_type(std::string_view type);
[[nodiscard]] bool is_number_type(std::string_view type);

// The words that name the asked quantity, and the "of ..." words that qualify it.
struct AskedPhrase {
    std::vector<std::string> words;      // at most 8
    std::vector<std::string> qualifier;  // at most 6
    // The skipped words passed over before the first phrase word ("total" of
    // "the total cost"): no phrase words, but they still tell tied outputs apart.
    std::vector<std::string> passed;
};

// (q, end): the last question word (0 without one) and the first sentence end
// after it (the token count without one).
[[nodiscard]] std::pair<std::size_t, std::size_t> question_word_span(const QuestionTokens& tokens);
[[nodiscard]] AskedPhrase asked_phrase(const QuestionTokens& tokens, std::size_t start,
                                       std::size_t end);
// A sentence that is only a quantity asked for ("L = ?", "Lq?", "Reliability
// at 50 hours?"), wherever it stands: where the words naming the quantity
// begin and end, or nothing.
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> bare_asked_quantity(
    const QuestionTokens& tokens);
// Where the asked part is written: from its question word, else the sentence
// that is only a quantity asked for ("... mu = 5. rho?"), else as
// question_word_span.
[[nodiscard]] std::pair<std::size_t, std::size_t> asked_sentence_span(const QuestionTokens& tokens);
[[nodiscard]] bool opens_with_question_word(const QuestionTokens& tokens, std::size_t at);
// The asked phrase of a whole question; empty when the question asks nothing.
[[nodiscard]] AskedPhrase question_asked_phrase(const QuestionTokens& tokens);
// Its words.
[[nodiscard]] std::vector<std::string> asked_phrase_words(const QuestionTokens& tokens);

struct ContextWord {
    std::string word;
    float weight = 0.0f;
    int position = 0;  // tokens away from the value: negative before it, positive after
};

// The normalised words near the value token at `index` (six before, nearest
// first, then three after the `skip` tokens of its unit), each with its weight.
[[nodiscard]] std::vector<ContextWord> value_context(const QuestionTokens& tokens,
                                                     std::size_t index, std::size_t skip);
// The terms of an input's meaning and the pieces of its symbol.
[[nodiscard]] TermSet input_words(const pack::InputSpec& input);
// The nouns an input's meaning writes right before a whole number, as terms
// ("period" of "forecast for period 1"): there the number labels one of
// them, so "for period 6" in a question labels a period too.
[[nodiscard]] TermSet labelled_nouns(const pack::InputSpec& input);
// How strongly a value's context speaks for one input: each context word the
// input holds, once, weighted by its idf (at least 0.5; 1 when unknown).
[[nodiscard]] float context_score(const std::vector<ContextWord>& context, const TermSet& words,
                                  const std::unordered_map<std::string, float>& word_weights);
// How many tokens away the nearest context word the input holds stands, or 0
// when none does.
[[nodiscard]] int nearest_named(const std::vector<ContextWord>& context, const TermSet& words);
// Whether the nearest word before the value is one the input holds.
[[nodiscard]] bool named_right_before(const std::vector<ContextWord>& context,
                                      const TermSet& words);
[[nodiscard]] std::vector<std::vector<float>> repeat_row(const std::vector<float>& row,
                                                         std::size_t n);

// The values a reader placed, by input symbol.
using PlacedValues = std::unordered_map<std::string, coerce::GivenValue>;

// The index of the first input from `from` on, of the class, that has no
// value yet; inputs.size() when there is none.
[[nodiscard]] std::size_t next_list_input(const std::vector<pack::InputSpec>& inputs,
                                          const PlacedValues& placed, std::size_t from);
[[nodiscard]] std::size_t next_number_input(const std::vector<pack::InputSpec>& inputs,
                                            const PlacedValues& placed, std::size_t from);
[[nodiscard]] std::size_t next_choice_input(const std::vector<pack::InputSpec>& inputs,
                                            const PlacedValues& placed, std::size_t from);
[[nodiscard]] std::optional<coerce::GivenValue> take_given_value(PlacedValues& placed,
                                                                 const std::string& name);

// Each Word token's lower text split at "-", apostrophes removed.
[[nodiscard]] std::vector<std::string> question_words(const QuestionTokens& tokens);
// The words of a text whose "-" and "_" read as spaces.
[[nodiscard]] std::vector<std::string> phrase_words(std::string_view text);
// Whether the words of `text` (as `phrase_words` gives them) are written in a
// run among `words`.
[[nodiscard]] bool writes_phrase(const std::vector<std::string>& words, std::string_view text);
// The pieces between the separators, empty ones included.
[[nodiscard]] std::vector<std::string> split_texts(std::string_view text, char separator);
[[nodiscard]] TermSet collect_term_set(const std::vector<std::string>& texts);
void sort_text_refs_small(std::vector<const std::string*>& texts);
// Whether a weighted field of capability number i holds the word.
[[nodiscard]] bool capability_has_word(const ReaderIndex& index, std::size_t i,
                                       const std::string& word);
// How many texts of a the set b holds.
[[nodiscard]] std::size_t count_shared_words(const TermSet& a, const TermSet& b);

// Label words: what can name one list, not lists in general.
void insert_label_word(TermSet& set, std::string_view word);
[[nodiscard]] TermSet label_word_set(std::string_view text);
// The next text from `at` of 3 or more characters that is neither a stop word,
// a dataset word nor excluded; `at` moves past it.
[[nodiscard]] std::optional<std::string> next_label_word(const std::vector<std::string>& texts,
                                                         std::size_t& at, const TermSet& exclude);

// Unicode scalar values of a text.
[[nodiscard]] std::size_t char_count(std::string_view text);
// The text without its apostrophes.
[[nodiscard]] std::string without_apostrophes(std::string_view text);

}  // namespace ko::ask
