// Which output of a procedure capability a question asks for: the words of
// its asked phrase against each output's meaning and symbol, the last word
// (the head, "point" of "reorder point") deciding which outputs compete.
// Generic words ("value", "result", "number") never count. None when the
// question does not single one output out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/terms.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

[[nodiscard]] std::optional<std::string> find_asked_output(const pack::ProcedureSpec& spec,
                                                           const QuestionTokens& tokens,
                                                           std::size_t count);

// The symbol's pieces at "_" and the whole symbol, lower-cased and normalised.
void extend_symbol_words(TermSet& words, std::string_view symbol);

// Whether the question names the output `symbol` by its name: a word
// qualifying the asked head, in the asked phrase or passed over before it
// ("total" of "the total cost"), or a head written as the whole symbol, that
// is a word of that output's symbol and of no other output of the capability.
[[nodiscard]] bool names_by_symbol(const pack::ProcedureSpec& spec, std::string_view symbol,
                                   const QuestionTokens& tokens);

// On a capability the question calls by its own name, the result it asks for
// by that result's symbol ("Lq"), or else by the words of its meaning and of
// what its symbol stands for in the usual notation ("the average queue
// length" is Lq): the one output holding the most asked words, when the usual
// notation names it. Nothing when no output, or several alike, hold the most.
[[nodiscard]] std::optional<std::string> find_named_output(const pack::ProcedureSpec& spec,
                                                           const QuestionTokens& tokens);

// "How good were our forecasts?", "How accurate is the forecast?": the
// position of the judging word where the asked part is "how" and a word
// judging how good something is, every other word of it a function word or
// one the capability's texts write; the question then asks for the
// capability's main result. None otherwise.
[[nodiscard]] std::optional<std::size_t> judging_word(const pack::ProcedureSpec& spec,
                                                      const QuestionTokens& tokens);

// The result a judging word is the adjective of ("reliability" of "How
// reliable is the system?"), where one of the capability's results is called
// by the word's noun; it is asked before the main result. None otherwise.
[[nodiscard]] std::optional<std::string> judged_result(const pack::ProcedureSpec& spec,
                                                       std::string_view judging);

// The words the usual notation gives a result symbol ("queue length" of Lq).
void extend_conventional_words(TermSet& words, std::string_view symbol);

// The asked words as terms, hyphenated ones also by their pieces; stop words
// and dataset words dropped, repeats kept.
[[nodiscard]] std::vector<std::string> asked_terms(const std::vector<std::string>& words);
// The outputs the head term names, by the last word of their meaning or a
// piece of their symbol.
[[nodiscard]] std::vector<std::size_t> head_outputs(const pack::ProcedureSpec& spec,
                                                    std::string_view head);

struct OutputScore {
    std::size_t count = 0;  // asked terms, repeats counted, the output's words hold
    std::string symbol;
};

[[nodiscard]] std::vector<OutputScore> score_outputs(const std::vector<std::size_t>& candidates,
                                                     const std::vector<TermSet>& output_words,
                                                     const pack::ProcedureSpec& spec,
                                                     std::string_view head,
                                                     const std::vector<std::string>& terms);

}  // namespace ko::ask
