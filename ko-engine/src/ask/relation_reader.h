// Reads a question against the model's formula relations. Where a procedure
// declares typed inputs, a relation has symbols of a quantity kind and a role
// (initial, final, ...): the quantity asked for is found from the model's
// phrase labels, the situation from its reading terms, every stated value goes
// on a symbol of its dimension, and values the wording implies are filled in.
// One reading per ranked relation that can take every stated value.
//
// Never fails: what cannot be read becomes a note, a doubt, a need or a
// missing reading. Nothing is kept between questions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/ranking.h"
#include "ask/reader_index.h"
#include "ask/reading.h"
#include "ask/terms.h"
#include "pack/engine_pack.h"

namespace ko::ask {

struct RelationReadings {
    std::vector<Reading> readings;   // in ranked order
    std::vector<std::string> notes;  // question-level doubts, in the order raised
};

// Each reading's score is its ranked entry's score.
[[nodiscard]] RelationReadings read_relation(const ReaderIndex& index, const pack::EnginePack& pack,
                                             const QuestionTokens& tokens,
                                             const std::vector<RankedCapability>& ranked);

// The next text from `at` that `known` does not hold and that is not "how";
// `at` moves past it. Set order, so callers sort what they collect.
[[nodiscard]] std::optional<std::string> next_new_word(TermSet::const_iterator& at,
                                                       TermSet::const_iterator end,
                                                       const TermSet& known);

// Every piece of the text between separators (empty ones too), normalised.
void insert_split_terms(TermSet& set, std::string_view text, char separator);

}  // namespace ko::ask
