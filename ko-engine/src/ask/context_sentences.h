// A sentence that states nothing the model knows and asks nothing is context
// ("Our plant is in Ohio.", "Hi.", "Please show the steps."): it is set aside
// before the documented questions are matched and before any reader reads,
// so the question is answered as it would be without it. What the model
// knows is its own vocabulary of names: the words it calls a capability, an
// input or a result by, their symbols and abbreviations, the time, count and
// currency words and the units the reader reads beside a number. Nothing is
// judged from a list of phrases.
//
// Pure functions of the tokens and the vocabulary; they never fail.
#pragma once

#include <vector>

#include "ask/capability_names.h"
#include "ask/question_tokens.h"
#include "ask/terms.h"
#include "pack/engine_pack.h"

namespace ko::ask {

struct ReaderIndex;

// Every word the model calls a capability, an input or a result by, as
// terms, the symbols also lower-cased as they are; function words left out.
struct NamingWords {
    // The capabilities' names, keys, keywords and topics and the writings of
    // their names ("SS", "EOQ", "M/M/c"), distinction words among them
    // ("normal" of "normal demand"): a word of these names wherever it stands.
    TermSet capabilities;
    // Each input's and result's whole symbol and the initials an input's
    // name is abbreviated by ("COGS"): a word of these names a quantity where
    // it heads its words ("test type time.", "Lq?").
    TermSet quantities;
    // Each word of an input's symbol and of the whole names its documented
    // questions write ("shape", "rate"): a sentence telling that such a
    // quantity changed ("The shape went up.") states something of it.
    TermSet input_words;
    // The words that name a capability wherever they stand: a name of one
    // word ("EOQ", "kanban") and a choice's value. Any other word of a name
    // names only where it opens its sentence or a heading ("Thanks a lot.",
    // "This is for the safety committee.", "The review is next week." name
    // nothing).
    TermSet standalone;
    // The words a choice input's values are written by ("fcfs", "job"): a
    // value, wherever it stands.
    TermSet choices;
};
[[nodiscard]] NamingWords model_naming_words(const pack::EnginePack& pack,
                                             const ReaderIndex& index);

// Whether the word, as written, as a term or by a piece of it hyphenated, is
// one the model calls a capability by ("shortages", "EOQ", "normal").
[[nodiscard]] bool names_a_capability(const QuestionToken& token, const NamingWords& naming);

// Whether the word at `k`, in the sentence opening at `first` that states no
// value, names a capability there: a name of one word or a choice's value
// anywhere but after a possessive; another word of a name where it opens the
// sentence after an article at most, or closes it as what its subject is,
// and not where the sentence only says when or where its subject is ("The
// review is next week."). "Quick question from the shop floor." and "my
// supply chain class" name nothing.
[[nodiscard]] bool names_where_it_stands(const QuestionTokens& tokens, std::size_t first, std::size_t k,
                                         const NamingWords& naming);

// The question's tokens without its context: each sentence (closed by ".", "?",
// "!" or ";" and a space, or by another script's "。", "！", "…", a pictograph or
// a smiley ":)") and the words opening the question, past the sentences of
// context before it, before a comma where they greet or address ("Hello, ...",
// "Dear professor, EOQ ...") or before a colon where they head it ("Homework
// question: ..."), and each aside in brackets but one right after a value
// ("(Homework) EOQ ...", not "1200 (est.)"), that write at least one word of
// their own, no number (but one that ranks, "my 2nd exam", or numbers a
// heading's word, "Exercise 7.3:"), list, number word or value sign, no word of
// `naming` (a quantity's only where it heads its words), no unit, and asks
// nothing ("?", "find", "what"), unless its words take back a value the next
// sentence states again ("Sorry. 0.7"). Where every sentence is context, or
// none is, the tokens are returned as they are.
// A capability's name the question only mentions in passing, after words
// of the sentence's own ("I read about the EPQ yesterday."), names nothing
// there; one opening its sentence states ("Quantity discounts apply.").
// `named` are the names the question writes, those that are context among
// them.
[[nodiscard]] QuestionTokens without_context_sentences(const QuestionTokens& tokens,
                                                       const NamingWords& naming,
                                                       const std::vector<NamedCapability>& named = {});

}  // namespace ko::ask
