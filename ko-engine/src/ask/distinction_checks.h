// Two checks that keep the procedure reader from computing a capability whose
// inputs fit while the question is about something else: a word or an
// operation the question asks about, or a sentence stating no value says
// ("Shortages are allowed."), that this capability does not know, and
// a near twin with the same inputs whose distinguishing name word the
// question does not say. Each raises at most one doubt.
#pragma once

#include <array>
#include <string_view>

#include "ask/reader_index.h"
#include "ask/reader_state.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Words that write an operation on a result rather than name it.
extern const std::array<std::string_view, 30> OPERATION_WORDS;

// Those a story writes for a server ("the teller", "4 clerks").
extern const std::array<std::string_view, 26> SERVING_WORDS;

void check_foreign_words(ReaderState& state, const ReaderIndex& index,
                         const pack::ProcedureSpec& spec);
void check_sibling_capabilities(ReaderState& state, const ReaderIndex& index,
                                const pack::ProcedureSpec& spec);

// Whether a near twin with the same inputs gives a result the question's
// asked part writes as well ("T_1 N^b" opens the time of the n-th unit and
// the cumulative average alike): such a writing tells neither apart.
[[nodiscard]] bool twin_writes_result(const ReaderState& state, const ReaderIndex& index,
                                      const pack::ProcedureSpec& spec);

// A capability that is its twin with one of what the twin counts ("single
// server queue" of the M/M/c queue's "number of servers"), read from a
// question that calls neither by name: meant only where the words say there
// is one ("the teller", "a single server", "one clerk"); otherwise a doubt
// names the word that tells them apart, and the twin opens before it.
void check_single_count(ReaderState& state, const pack::ProcedureSpec& spec);

// Whether the question says there is one server ("the teller", "a single
// server", "one clerk"), and none written in the plural.
[[nodiscard]] bool says_one_server(const QuestionTokens& tokens);

// Whether the capability is the twin with one server of one that counts its
// servers (the M/M/1 queue of the M/M/c queue).
[[nodiscard]] bool has_one_server(const pack::EnginePack& pack, const pack::ProcedureSpec& spec);

// At least two characters, each an upper-case letter or an ASCII digit.
[[nodiscard]] bool is_capital_form(std::string_view text);

}  // namespace ko::ask
