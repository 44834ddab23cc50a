// "What does it cost per year?", "How much will that policy cost?": a
// question asking what something costs asks for an amount of money, which a
// capability whose main result is itself a cost gives as that result. The
// words between the verb and "cost" name what is costed and ask nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "ask/question_tokens.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// The tokens from the auxiliary verb to "cost" ("does that policy cost"),
// where the question asks what something costs and the capability's main
// result is a cost, or, where it is not, one result is the whole of its
// costs (the EOQ's "annual ordering plus holding cost"); none otherwise.
struct CostAsked {
    std::size_t first = 0;
    std::size_t last = 0;
    // The result that amount of money is.
    std::string result;
};
[[nodiscard]] std::optional<CostAsked> asks_what_it_costs(const pack::ProcedureSpec& spec,
                                                          const QuestionTokens& tokens);

}  // namespace ko::ask
