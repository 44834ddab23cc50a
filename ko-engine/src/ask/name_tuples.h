// "(D, S, H) = (1200, 100, 6)": a bracketed run of names given a bracketed
// run of as many values states each value for the name in its place, as
// "D = 1200, S = 100, H = 6" does.
#pragma once

#include "ask/question_tokens.h"

namespace ko::ask {

// The tokens with every such pair of runs written out name by name; a run
// whose lengths differ, or whose values are not all plain numbers, stays as
// it is.
[[nodiscard]] QuestionTokens spread_name_tuples(QuestionTokens tokens);

}  // namespace ko::ask
