// The lists a question states, as one bracketed list token ("[4.2, 4.5, 4]",
// "(3, 6, 2)") or as a run of plain numbers joined by commas and "and"
// ("demands of 120, 135, 128 and 140"), and their placing on the capability's
// list inputs: by the words before each list when several compete, else in
// order. Runs before the stated numbers, so numbers in a list are taken.
#pragma once

#include <cstddef>

#include "ask/reader_index.h"
#include "ask/reader_state.h"
#include "json/value.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// The most numbers one run of plain numbers holds.
inline constexpr std::size_t MAX_RUN_NUMBERS = 2000;

void read_lists(ReaderState& state, const ReaderIndex& index, const pack::ProcedureSpec& spec);
// Places the pending lists, counts the rest as unread and empties them.
void assign_lists(ReaderState& state, const ReaderIndex& index, const pack::ProcedureSpec& spec);

// 1 for an empty array or one whose first element is no array, else 1 more
// than its first element.
[[nodiscard]] std::size_t list_levels(const json::Value& list);
// A vector takes one level, a matrix or edges two.
[[nodiscard]] bool input_fits_list(const pack::InputSpec& input, const json::Value& list);

}  // namespace ko::ask
