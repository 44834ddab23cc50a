// What is written right beside a stated number and which inputs it lets the
// number go on: a word glued to it by a hyphen ("3-sigma") says what it
// counts, "25% of the unit cost" is a share of another quantity, "period 8"
// names one of what an input counts, not how many, "on part 88." names one
// part, and a number in a relative clause ("which held 7777 units") belongs
// to what the clause is about.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ask/question_tokens.h"
#include "ask/terms.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Whether an input of this meaning counts the things `one` names one of
// ("periods beyond the last observation" for "period").
[[nodiscard]] bool counts_what_names_one(std::string_view meaning, const std::string& one);

// Whether an input of this meaning names one of the things the plural noun
// `counted` counts, and never the things themselves ("service rate of one
// server" for "servers"): "3 servers" is how many, not a value of one.
[[nodiscard]] bool names_one_of_counted(std::string_view meaning, const std::string& counted);

// Whether the whole number written from `first` to `last` labels one thing
// rather than stating a value: it closes its clause right after a noun that a
// function word opens ("on part 88.", "for line 3,") and that is no word of
// any input (`input_words`).
[[nodiscard]] bool labels_one(const QuestionTokens& tokens, std::size_t first, std::size_t last,
                              const TermSet& input_words);

// Whether the number at `first` stands in a relative clause ("which held 7777
// units", "who ordered 9999"): it says something of what the clause is about,
// not a value of the question.
[[nodiscard]] bool in_relative_clause(const QuestionTokens& tokens, std::size_t first);

// Whether an input of this meaning holds a share of something ("fraction
// defective", "value share"); a decimal alone is no share of another quantity.
[[nodiscard]] bool holds_a_share(std::string_view meaning);

// The word glued by a hyphen to the number whose writing ends at `last`, as a
// term; empty when none is.
[[nodiscard]] std::string glued_word(const QuestionTokens& tokens, std::size_t last);

// Whether "%" and "of" and a word follow the number whose writing ends at `last`.
[[nodiscard]] bool share_of_another(const QuestionTokens& tokens, std::size_t last);

// Whether a number with this glued word (or none) and this share (or none)
// may go on an input of these words: the glued word must name it, and a
// share of another quantity goes only on a share.
[[nodiscard]] bool writing_fits(const std::string& glued, bool share_of,
                                const pack::InputSpec& input, const TermSet& words);

}  // namespace ko::ask
