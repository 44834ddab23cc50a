// A value whose own name says it is another quantity than the one its head
// noun names: a part or a change of it ("lost demand = 20", "additional
// holding cost 2", "remaining units = 3"), a bound or an aim for it
// ("maximum demand = 1500", "minimum cycle time = 4", "planned output 900")
// or a state some of its things are in ("busy servers = 2", "idle servers"),
// another kind of the thing ("shortage cost" beside a purchase cost, "repair
// time" beside a mission time) or the whole of what an input counts of one
// ("total variable cost" beside a variable cost per unit). The words before
// a name belong to the name, so such a value is none of an input's, unless
// that input's own names write the word ("maximum number in the system").
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/terms.h"

namespace ko::ask {

// The words written in the name right before the value whose first token is
// at `at` that make it another quantity, back to the word or mark that ends
// the name; the value goes on no input whose own names leave one of them
// out ("idle lot fraction defective": "defective" is the input's word,
// "idle" is not).
// "expected", "target" or "planned" make a name another quantity only
// before a word of an input of `names` named as what actually was ("actual
// output"), where an expected value is no mean of it.
struct InputNames;
[[nodiscard]] std::vector<std::string> another_quantity_words(std::span<const QuestionToken> tokens,
                                                              std::size_t at, const InputNames& names);

// Whether one of `words` is not among an input's own (`own`); a word of the
// whole ("total", "system") only where the input's `meaning` counts of one
// ("variable cost per unit", "service rate of one server") or per a time
// shorter than the year ("demand per day": the total is over some other
// time; "demand per year" is the whole its page answers for), and a time unit
// the name counts per ("yearly ordering cost") only where it counts per
// occasion ("cost per order or setup"), of which that is the total.
// A value written per a time ("total demand 100 per hour") is a whole of
// that time, as an input counting per a shorter time takes it.
[[nodiscard]] bool names_another_quantity(const std::vector<std::string>& words, const TermSet& own,
                                          std::string_view meaning = {}, bool written_per_time = false);

// Whether a word says the whole of what a name counts ("total", "overall"),
// which names another quantity only as names_another_quantity tells.
[[nodiscard]] bool is_whole_word(std::string_view word);

}  // namespace ko::ask
