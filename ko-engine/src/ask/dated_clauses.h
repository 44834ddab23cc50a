// A clause dated before the question's own time ("Last year the annual
// demand was 1000, the ordering cost is 100 ...", "In 2025 demand was 1000",
// "prior-year demand = 1000", "demand (last year): 1000"): the values it
// states are the history of an input, and the dating reaches no further
// than its own clause; the other clauses of the sentence are the question's.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "ask/question_tokens.h"

namespace ko::ask {

inline constexpr std::size_t UNDATED = std::numeric_limits<std::size_t>::max();

// Whether the number at `at` is a year a time is set by ("in 2025",
// "since 2019,", "during 2024"): a date, no value. A number a count or a
// unit follows ("in 2000 units", "in 2000 hours") is a value as written.
[[nodiscard]] bool names_a_year(std::span<const QuestionToken> tokens, std::size_t at);

// Whether a word from `first` to before `end` dates what it qualifies
// before the question's own time ("last year", "previously", "prior-year").
[[nodiscard]] bool words_date_clause(std::span<const QuestionToken> tokens, std::size_t first, std::size_t end);

// One entry a token: for a single number, the token of the word dating the
// clause it stands in before the question's own time ("last" of "last
// year", "previously", "prior-year", "in" of "in 2025"), else UNDATED.
// A clause runs to the next ",", ";", "and", "but" or sentence end after a value
// is written; words before the clause's first value open it ("Last year,
// the demand was 1000"), an aside holding no value ("(last year)") is its
// clause's words, and a heading before a colon ("Line 2 last week: ...")
// is the words of every clause after it. A clause saying "now" is the
// question's own time. Where a clause stating a value undated tells it in
// the past ("average inventory was 150,000"), or no clause states a value
// undated, the question's own time is that earlier one, and no clause is
// dated before it: every entry is UNDATED. Lists are never dated:
// observations are a history by what they are. Where no clause is dated,
// the vector may be empty.
[[nodiscard]] std::vector<std::size_t> clause_datings(std::span<const QuestionToken> tokens);

// Whether the value at `at` is told in its clause as what was seen or done
// then ("500 units were inspected", "an inspector recorded 21 defects",
// "the first unit took 100 hours"): an observation is the question's data
// however long ago it was made, while "was" alone ("the holding cost was 6")
// tells what a value then was.
[[nodiscard]] bool told_as_observed(std::span<const QuestionToken> tokens, std::size_t at);

// The entry of `datings` for the token at `at`.
[[nodiscard]] std::size_t clause_dating_at(const std::vector<std::size_t>& datings, std::size_t at);

}  // namespace ko::ask
