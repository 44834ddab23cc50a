// A value whose own name dates it before the question's values ("previous
// service rate = 5", "the earlier service rate of 5", "outdated MTTR: 30"):
// the history of an input, not the value that holds now.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "ask/question_tokens.h"

namespace ko::ask {

// The word dating the name written right before the value whose first token
// is at `at`, back to its clause's start: the index of "previous",
// "earlier", "outdated", "former" or "old" there, if one is.
[[nodiscard]] std::optional<std::size_t> dating_word_of_name(std::span<const QuestionToken> tokens,
                                                             std::size_t at);

}  // namespace ko::ask
