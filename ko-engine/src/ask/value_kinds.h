// The kind of thing a value's own words say it is, set against the kind an
// input takes: an amount of money ("holding cost = 1", "carrying cost of
// 1.5") is no share of money, whichever words it shares with "annual holding
// cost as a fraction of the unit price"; only a value written as a share
// ("holding cost = 20%", "0.2 of the unit price") or named by a rate
// ("carrying rate 0.2") is one.
#pragma once

#include <cstddef>

#include "ask/beside_number.h"
#include "ask/question_tokens.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Whether the number at `first`, whose name written right before it is
// `written`, is named as an amount of money: that name ends in a word of
// money ("holding cost", "carrying cost per unit per year") and no word of
// its clause before the number names a rate or share ("carrying cost rate",
// "holding cost as a fraction of price: 0.2").
[[nodiscard]] bool named_as_money(const QuestionTokens& tokens, std::size_t first,
                                  const ValueName& written);

// Whether an input takes a share, a rate or a probability ("as a fraction of
// the unit price", "cycle service level ... (decimal)"), which no amount of
// money is.
[[nodiscard]] bool takes_a_share(const pack::InputSpec& input);

}  // namespace ko::ask
