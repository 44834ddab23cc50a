// The kind of thing a value's own words say it is, set against the kind an
// input takes: an amount of money ("holding cost = 1", "carrying cost of
// 1.5") is no share of money, whichever words it shares with "annual holding
// cost as a fraction of the unit price"; only a value written as a share
// ("holding cost = 20%", "0.2 of the unit price") or named by a rate
// ("carrying rate 0.2") is one; and what a thing sells for is no price it
// is bought for.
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

// Whether the number at `first` is told as what a thing sells for: a word of
// selling in its clause before it ("selling price $50", "we sell each unit
// for $50", "the units retail at $50", "each unit is sold at $50").
[[nodiscard]] bool told_as_selling(const QuestionTokens& tokens, std::size_t first);

// Whether the number at `first` is named only as a price ("price $50", "the
// price is $50"): no word of its clause says it is paid to buy one thing
// ("purchase price", "unit price", "item price", "price per unit", "$50 per
// unit", "buys at"). Such a price may be what the thing sells for as well
// as what it costs: on a price paid it is read only with a doubt.
[[nodiscard]] bool priced_without_buying(const QuestionTokens& tokens, std::size_t first,
                                         std::size_t last, const ValueName& written);

// The thing whose cost the number at `first` is, where its clause names one
// apart from the goods ("shipping costs $5 per unit", "freight cost of 2",
// "the cost of insurance is 3"), the number written as money (`money`) or
// its clause naming it so; empty otherwise. It is that thing's cost, which
// only an input that names the thing holds.
[[nodiscard]] std::string_view cost_of_another_thing(const QuestionTokens& tokens, std::size_t first,
                                                     bool money);

// Whether an input's own words name `thing` ("fixed cost per order or setup"
// names the setup).
[[nodiscard]] bool names_thing(const pack::InputSpec& input, std::string_view thing);

// Whether an input holds money that is no selling price ("purchase price
// per unit"), which a price a thing sells for never fills.
[[nodiscard]] bool money_bought_or_spent(const pack::InputSpec& input);

// Whether an input holds a kind no amount of money is: a time ("mean time
// between failures"), a rate of things, a factor ("safety factor"), a
// quantity, capacity, size or number of things or a share, its meaning
// naming no money.
[[nodiscard]] bool holds_no_money(const pack::InputSpec& input);

// Whether an input takes a share, a rate or a probability ("as a fraction of
// the unit price", "cycle service level ... (decimal)"), which no amount of
// money is.
[[nodiscard]] bool takes_a_share(const pack::InputSpec& input);

}  // namespace ko::ask
