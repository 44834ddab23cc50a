// "1200 rather than 1500", "1200 instead of 1500", "not 1500 but 1200": a
// value written only to be set aside for another. The question is read with
// the value it keeps, as if the one set aside were not written. An aside
// that only holds to the value before it ("1200 (I mean it)") goes too.
#pragma once

#include "ask/question_tokens.h"

namespace ko::ask {

// The tokens without each value set aside and the words setting it aside.
[[nodiscard]] QuestionTokens without_set_aside_values(QuestionTokens tokens);

}  // namespace ko::ask
