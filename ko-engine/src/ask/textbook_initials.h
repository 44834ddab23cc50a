// The initials textbooks write for a capability's inputs ("D", "S" and "H"
// of the order quantity's demand, setup and holding costs, "SS" of safety
// stock, "CSL" of cycle service level), read from the inputs' meanings and
// the symbols of the method's formula.
#pragma once

#include "ask/question_tokens.h"
#include "pack/engine_pack.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// The one input of `spec` that the initials written at `token` stand for:
// several letters spell the initials of the words its meaning opens with;
// one letter opens a word of its meaning, is a symbol of the method's
// formula in the case written, and stands for the quantity itself, never for
// a standard deviation of it. Where the question names the capability
// (`named`) and its formula does not write the letter, the letter another
// capability gives an input of the same symbol serves. Initials that fit
// several inputs, or none, name none.
[[nodiscard]] const pack::InputSpec* input_by_initials(const pack::EnginePack& pack,
                                                       const pack::ProcedureSpec& spec,
                                                       const QuestionToken& token, bool named);

}  // namespace ko::ask
