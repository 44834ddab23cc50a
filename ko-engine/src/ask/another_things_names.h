// A name a value closes ("market share = 0.3", "Speed limit is 60") that
// shares a word with an input's name and adds a noun of its own: the name of
// another thing than the input, whose value fills none of the inputs.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/terms.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

struct InputNames;
struct ReaderIndex;

// Whether the name written right before the "=", ":" or "is" that states the
// number at `first` is another thing's, beside a word an input is named by
// (`names`): it writes a word no text of the model has ("market share",
// "building number", "lower shelf"; every term `index` holds), ends with a
// noun the model writes but no text of this capability does (`own_fields`
// and its results' symbols: "stock price" beside a safety stock, "days late"
// beside the days of a year), or writes such a noun before a word of an
// input's name where no input of the model is named by the two together
// ("order number" beside a number of servers, "time limit", "capacity
// factor"). A word that only qualifies a name ("the plant's", "annual",
// "projected", a word of money for a cost, of a rate for a rate, a dating
// word, an owner, one of the things counted: "item cost") is no noun of
// another thing, and nor is any word before an input's whole name written
// nearest the mark ("annual market demand"). A
// number of hours or days counted per a time unit other than the one the
// input counts them per ("operating hours per week" on hours in a year) is
// another count too, and a name of a time unit no input it names writes
// ("time of day" beside a mission time) says which point of that unit, no
// length.
[[nodiscard]] bool names_another_thing(const QuestionTokens& tokens, std::size_t first,
                                       const pack::ProcedureSpec& procedure, const InputNames& names,
                                       const std::vector<WeightedField>& own_fields,
                                       const ReaderIndex& index);

// Whether the words written right before the number at `first`, with or
// without an "=", ":" or "is" closing them, are of a noun no input of the
// capability is called by (`names`): the last word, or the word before "of"
// ("the reliability of each component"), and from that noun or before it
// write the whole name an input of another capability of `procedures` goes
// by, which is no input here: "component reliability 0.9" beside the
// failure rate of parallel components names the reliability of a
// k-out-of-n system's parts, never a rate. Dated or another owner's values
// keep their own doubt.
[[nodiscard]] bool written_as_another_inputs_name(const QuestionTokens& tokens, std::size_t first,
                                                  const pack::ProcedureSpec& procedure, const InputNames& names,
                                                  std::span<const pack::ProcedureSpec> procedures,
                                                  const ReaderIndex& index);

}  // namespace ko::ask
