// What the writer's own place does in a time ("We now serve 50 customers a
// day."): a count of that place in a unit the question's rates are not
// written in, which restates none of them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "ask/neighbour_words.h"
#include "ask/question_tokens.h"

namespace ko::ask {

// Whether the number at `at` is what a doer ("we", "they") does per a time
// unit ("serve 50 customers a day", "handle 2 a minute") where no value of
// the question outside its sentence is written in a time unit and an input
// of `meaning` reads none of its own: the question's rates may be per any
// other unit, so the count cannot be told to be one of them, and it stands
// for none.
[[nodiscard]] bool writer_counts_in_unwritten_unit(std::span<const QuestionToken> tokens, std::size_t at,
                                                   const NeighbourWords& known, std::string_view meaning);

}  // namespace ko::ask
