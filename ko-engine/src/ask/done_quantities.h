// How much of a thing a verb says is done ("we now order 300", "to order 200
// units each time", "we place orders of 250", "300 at a time"): a quantity
// of the things acted on, never what acting on them costs.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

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

// Whether the number ending at `last` is done at each occasion ("300 at a
// time", "300 units each time", "300 units per order"): counted per that
// occasion, it is no quantity counted per a time ("demand per year").
[[nodiscard]] bool done_at_each_occasion(std::span<const QuestionToken> tokens, std::size_t last);

// Whether an input's meaning counts its quantity per a time ("demand per
// year (units)").
[[nodiscard]] bool counted_per_a_time(std::string_view meaning);

}  // namespace ko::ask
