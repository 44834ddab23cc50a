// "(D, S, H) = (1200, 100, 6)": a bracketed run of names given a bracketed
// run of as many values states each value for the name in its place, as
// "D = 1200, S = 100, H = 6" does.
#pragma once

#include <cstddef>
#include <span>

#include "ask/question_tokens.h"

namespace ko::ask {

// The tokens with every such pair of runs written out name by name; a run
// whose lengths differ, or whose values are not all plain numbers, stays as
// it is.
[[nodiscard]] QuestionTokens spread_name_tuples(QuestionTokens tokens);

// Whether the bracketed list at `at` is given to a bracketed run of names of
// another length ("(p̄, n) = (0.04, 100, 3)"): which value is whose cannot be
// told, and the run is no list of one input either.
[[nodiscard]] bool given_to_other_names(std::span<const QuestionToken> tokens, std::size_t at);

}  // namespace ko::ask
