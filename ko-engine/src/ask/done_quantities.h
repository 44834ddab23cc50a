// How much of a thing a verb says is done ("we now order 300", "to order 200
// units each time", "we place orders of 250", "300 at a time"): a quantity
// of the things acted on, never what acting on them costs.
#pragma once

#include <cstddef>
#include <span>

#include "ask/question_tokens.h"

namespace ko::ask {

// Whether the number written from `first` to `last` is the amount a verb of
// doing acts on: its object where the doer ("we", "they") or "to" opens the
// verb, adverbs between ("we currently order 300"), or the size of what the
// verb makes ("place orders of 250", "order in lots of 300"); or a count
// done at each occasion ("300 units at a time"). A verb of paying ("we pay
// 300") states money, and is none of them.
[[nodiscard]] bool done_by_verb(std::span<const QuestionToken> tokens, std::size_t first,
                                std::size_t last);

}  // namespace ko::ask
