// Reads one question against one procedure capability: the stated values on
// its declared inputs, the required inputs left open, the values left
// unplaced, the reasons to doubt the reading, the output asked for and the
// capability's own score for the question. Never fails: every problem is a
// doubt, a need or a count in the reading.
#pragma once

#include "ask/question_tokens.h"
#include "ask/reader_index.h"
#include "ask/reading.h"
#include "pack/engine_pack.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// The reading's score stays 0; the caller adds the ranking score.
[[nodiscard]] Reading read_procedure(const ReaderIndex& index, const pack::EnginePack& pack,
                                     const pack::ProcedureSpec& spec,
                                     const QuestionTokens& tokens);

}  // namespace ko::ask
