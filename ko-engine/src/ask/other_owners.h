// A value told as another's than the thing the question asks about: a
// competitor's or the industry's ("our competitor's demand = 1500", "The
// industry average carrying cost is 7.5."), or another thing of the kind a
// question is asked about ("For our other product the carrying cost is 7.5.",
// "At the bank next door the teller serves 5 per hour."). It tells of that
// other, never a value of the question's own.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ask/question_tokens.h"

namespace ko::ask {

// The word that gives the value whose first token is at `at` to another
// owner: "competitor", "benchmark", "industry" or "market" as an average of
// many, or "other", "another", "sister", "similar", "parent" or "next"
// ("next door") qualifying a thing such as a product, store, plant or bank,
// written in the value's own clause or in a phrase opening its sentence
// ("For our other product, ..."). None where no such word is, and none for
// "the other machine" or "another line", which the question itself may
// hold, nor "the other site" where the question counts its sites ("One
// site has ..., the other site has ..."); "our other machine" is another's.
[[nodiscard]] std::optional<std::size_t> other_owner_word(std::span<const QuestionToken> tokens,
                                                          std::size_t at);

// The doubt naming a value set aside as another's.
[[nodiscard]] std::string other_owner_doubt(std::string_view writing);

}  // namespace ko::ask
