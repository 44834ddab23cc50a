// A value whose own name says it is another quantity than the one its head
// noun names: a part or a change of it ("lost demand = 20", "additional
// holding cost 2", "remaining units = 3"), a bound or an aim for it
// ("maximum demand = 1500", "minimum cycle time = 4", "planned output 900")
// or a state some of its things are in ("busy servers = 2", "idle servers").
// The words before a name belong to the name, so such a value is none of an
// input's, unless that input's own names write the word ("maximum number in
// the system").
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/terms.h"

namespace ko::ask {

// The words written in the name right before the value whose first token is
// at `at` that make it another quantity, back to the word or mark that ends
// the name; the value is none of an input whose own names write none of
// them apart ("idle lot fraction defective" beside a fraction defective).
// "expected", "target" or "planned" make a name another quantity only
// before a word of an input of `names` named as what actually was ("actual
// output"), where an expected value is no mean of it.
struct InputNames;
[[nodiscard]] std::vector<std::string> another_quantity_words(std::span<const QuestionToken> tokens,
                                                              std::size_t at, const InputNames& names);

// Whether one of `words` is not among an input's own (`own`).
[[nodiscard]] bool names_another_quantity(const std::vector<std::string>& words, const TermSet& own);

}  // namespace ko::ask
