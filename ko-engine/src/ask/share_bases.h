// A share written of a quantity named by words alone ("holding cost = 25%
// of the item cost") and that quantity's value stated apart ("item cost =
// 20 dollars"): the value is the share's base, never the input the share is
// of.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ask/question_tokens.h"

namespace ko::ask {

// The names a share is written of by words alone ("item cost" of "25% of
// the item cost"), each as its words in order.
[[nodiscard]] std::vector<std::vector<std::string_view>> share_base_names(const QuestionTokens& tokens);

// Whether the name written right before the number starting at `first`
// ("item cost = 20 dollars", "the item cost is $20") ends in one of `bases`.
[[nodiscard]] bool named_as_share_base(const QuestionTokens& tokens, std::size_t first,
                                       const std::vector<std::vector<std::string_view>>& bases);

}  // namespace ko::ask
