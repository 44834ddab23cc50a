// A question may ask for a result by writing its description as the
// capability gives it, formula and symbols included ("what is the F /?",
// "Find the L = lambda W.", "what is the economic order quantity Q*?"): the
// words, marks and numbers of that writing name the result, never a value or
// a word the capability does not know.
#pragma once

#include <optional>
#include <string>

#include "ask/question_tokens.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

struct WrittenResult {
    std::string symbol;      // the result written
    std::size_t first = 0;   // its writing's first token
    std::size_t last = 0;    // and last
};

// The one result whose description opens with the whole asked part of the
// question (after its question word, up to the sentence's end, or the
// sentence that only asks a quantity: "L?"), or none when no result's does or
// several do.
[[nodiscard]] std::optional<WrittenResult> written_result(const pack::ProcedureSpec& spec,
                                                          const QuestionTokens& tokens);

}  // namespace ko::ask
