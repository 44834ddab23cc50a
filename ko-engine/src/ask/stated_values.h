// Three phases of the procedure reader that put a question's values on the
// capability's inputs: values written with their input's name ("Q = 500",
// "D: 1200"), then the plain numbers left, placed by the words around them,
// then choices the question names ("using the spt rule"). What they cannot
// read cleanly becomes a doubt or a count of unread values.
#pragma once

#include <cstdint>
#include <string_view>

#include "ask/reader_index.h"
#include "ask/reader_state.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Runs only with 3 or more tokens.
void read_named_values(ReaderState& state, const ReaderIndex& index,
                       const pack::ProcedureSpec& spec);
// Values written after the whole name a documented question of the
// capability gives their input ("ordering cost = 100"), whatever else the
// question holds, each where its own neighbours are clean.
void read_slot_named_values(ReaderState& state, const ReaderIndex& index,
                            const pack::ProcedureSpec& spec);
void read_stated_numbers(ReaderState& state, const ReaderIndex& index,
                         const pack::ProcedureSpec& spec);
// The values placed with a time unit share one ("4 per hour" and "10 per
// minute" on rates "per time unit" do not), or those whose input's meaning
// does not name their unit do not stay placed: each is named in a doubt.
void check_time_units(ReaderState& state);
// A rate placed with no time unit beside one placed per a unit ("arrive at
// 20 per hour and the teller serves 25") may be in that unit or in any other,
// which changes every result: it stays on its input, doubted.
void doubt_rates_without_unit(ReaderState& state);
void read_choices(ReaderState& state, const pack::ProcedureSpec& spec);
// A stated text in which no value is read is named in a doubt, so that no
// input keeps its default in silence: after "=" or ":", a value written
// wholly in words ("total units = a dozen"); after a word naming an input
// and "=", ":", "is" or "of", any text up to the clause's end ("total units
// = ?", "annual forecast is a dozen").
void read_worded_values(ReaderState& state, const ReaderIndex& index,
                        const pack::ProcedureSpec& spec);

// The input of `spec` whose meaning opens with `end` ("lowest possible
// demand" of "lowest"), or none.
[[nodiscard]] const pack::InputSpec* input_opening_with(const pack::ProcedureSpec& spec,
                                                        std::string_view end);

// Whether a number lies within the 64 bits an integer input holds.
[[nodiscard]] bool fits_integer(double value);

// Truncated toward zero and saturated to 64 bits; NaN gives 0.
[[nodiscard]] std::int64_t saturated_int(double value);

}  // namespace ko::ask
