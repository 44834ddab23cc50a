// A share written of a quantity named by words alone ("holding cost = 25%
// of the item cost") and that quantity's value stated apart ("item cost =
// 20 dollars"): the value is the share's base, never the input the share is
// of.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "ask/question_tokens.h"

namespace ko::ask {

// A share written of a quantity named by words alone: the base's name
// ("item cost" of "25% of the item cost"), its words in order, and the
// share's number ("25"), whose own name says what the share is of.
struct ShareBase {
    std::vector<std::string_view> name;
    std::optional<std::size_t> share;
};

[[nodiscard]] std::vector<ShareBase> share_base_names(const QuestionTokens& tokens);

// The share whose base the name written right before the number starting
// at `first` ("item cost = 20 dollars", "the item cost is $20") ends in, or
// none.
[[nodiscard]] const ShareBase* named_as_share_base(const QuestionTokens& tokens, std::size_t first,
                                                   const std::vector<ShareBase>& bases);

}  // namespace ko::ask
