// "7 samples of 100 units each and found 4, 7, 8, 5, 8, 7 and 0 defective
// units", "5 jobs with processing times [6, 2, 8, 3, 9]": a count of the
// things a list gives one value of each says again how long that list is.
#pragma once

#include <cstddef>

#include "ask/reader_state.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Whether the whole number at `at`, written right before a plural noun,
// counts the things one list the reading placed holds a value of each of
// ("in each sample", "of each job") and is that list's length, while no
// input of a single value counts those things: then it states no value of
// its own.
[[nodiscard]] bool counts_a_placed_list(const ReaderState& state, const pack::ProcedureSpec& spec,
                                        std::size_t at);

}  // namespace ko::ask
