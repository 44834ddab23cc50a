// A sentence that only calls the question by its own capability's name
// ("Model: Reorder point.", "Safety stock model."): it confirms the page
// and asks nothing.
#pragma once

#include <cstddef>

#include "ask/question_tokens.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Whether the words of tokens [first, last) write the name or a keyword of
// `spec` and nothing more than one word standing right beside it (the
// "Model" of "Model: Reorder point.") and function words; a negation
// ("Not the reorder point.") calls it nothing.
[[nodiscard]] bool names_only_own_capability(const QuestionTokens& tokens, std::size_t first,
                                             std::size_t last, const pack::ProcedureSpec& spec);

}  // namespace ko::ask
