// What is written right beside a stated number and which inputs it lets the
// number go on: a word glued to it by a hyphen ("3-sigma") says what it
// counts, "25% of the unit cost" is a share of another quantity, "period 8"
// names one of what an input counts, not how many, "on part 88." names one
// part, and a number in a relative clause ("which held 7777 units") belongs
// to what the clause is about. The name written right before a number
// ("the unit cost is $20") stands for it: the number goes on no input that
// name is not a name of.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/question_tokens.h"
#include "ask/terms.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

struct ReaderIndex;

// Whether an input of this meaning counts the things `one` names one of
// ("periods beyond the last observation" for "period").
[[nodiscard]] bool counts_what_names_one(std::string_view meaning, const std::string& one);

// Whether an input of this meaning names one of the things the plural noun
// `counted` counts, and never the things themselves ("service rate of one
// server" for "servers"): "3 servers" is how many, not a value of one.
[[nodiscard]] bool names_one_of_counted(std::string_view meaning, const std::string& counted);

// Whether the whole number written from `first` to `last` labels one thing
// rather than stating a value: it closes its clause right after a noun that a
// function word opens ("on part 88.", "from line 3,") and that is no word of
// any input (`input_words`).
[[nodiscard]] bool labels_one(const QuestionTokens& tokens, std::size_t first, std::size_t last,
                              const TermSet& input_words);

// Whether the whole number token at `at` is only a label, no value of the
// question at all: it labels one thing (labels_one) after a word that points
// at a thing ("on part 88.", "for line 3,", "at machine 7."), its clause ends
// right after it, and its noun is a word the model knows (`index`'s
// vocabulary) that names no quantity of it: no input of any capability is
// called by it, so no reading can lose a value there. A noun the model does
// not know ("for budget 25") may name a quantity no capability takes.
[[nodiscard]] bool only_labels(const QuestionTokens& tokens, std::size_t at,
                               const TermSet& input_words, const ReaderIndex& index);

// Whether the number at `first` stands in a relative clause ("which held 7777
// units", "who ordered 9999"): it says something of what the clause is about,
// not a value of the question.
[[nodiscard]] bool in_relative_clause(const QuestionTokens& tokens, std::size_t first);

// Whether the number at `first` opens an aside about a value written right
// before it ("3 this year (4 last year)", "1200 (1100 in 2023)"): it says
// something of that value, not a value of the question.
[[nodiscard]] bool in_aside(const QuestionTokens& tokens, std::size_t first);

// Whether the number at `first` is stated for a lone letter that no input of
// the capability is called by (`known`: "with M = 1200", "S: 50"): the
// symbol names none of them, so the words farther back ("annual inventory
// cost with") do not name the value either; only what is written after it
// may ("D = 7,500 units/year"). A letter inside a longer name ("time a =
// 40") is that name's.
[[nodiscard]] bool named_by_undeclared_symbol(const QuestionTokens& tokens, std::size_t first,
                                              const TermSet& known);

// Whether the number at `first` is stated for a name of words none of which
// names an input of the capability (`names`): "budget = 1200", "(budget:
// 125)", "chiffre d'affaires = 9343", or for such words before a word of an
// input's name that is no input's noun, written in no input's whole name
// ("invoice total = 1274" beside "total units"; not "customer arrival rate",
// "storage cost" or "mission duration"). Such a name stands for the value,
// and no other input's name does, so the number goes on no input.
struct InputNames;
[[nodiscard]] bool named_by_foreign_word(const QuestionTokens& tokens, std::size_t first,
                                         const InputNames& names);

// Whether an input of this meaning holds a share of something ("fraction
// defective", "value share"); a decimal alone is no share of another quantity.
[[nodiscard]] bool holds_a_share(std::string_view meaning);

// Whether a word names an amount of money ("cost", "price", "charge").
[[nodiscard]] bool is_money_word(std::string_view word);

// Whether a word names a rate or a share ("rate", "ratio", "fraction",
// "percentage"): of money, it is no amount of it.
[[nodiscard]] bool is_rate_word(std::string_view word);

// The word glued by a hyphen to the number whose writing ends at `last`, as a
// term; empty when none is.
[[nodiscard]] std::string glued_word(const QuestionTokens& tokens, std::size_t last);

// Whether "%" and "of" and a word follow the number whose writing ends at `last`.
[[nodiscard]] bool share_of_another(const QuestionTokens& tokens, std::size_t last);

// Whether the number starting at `first` is what a share written before it is
// of ("20% of the $30 unit cost", "0.2 of $30", "25 percent of cost 30"): the
// base, which never fills the input the share is of.
[[nodiscard]] bool is_base_of_share(const QuestionTokens& tokens, std::size_t first);

// Whether the number written from `first` to `last` is an amount of money: a
// currency sign or word beside it, or a verb of paying right before it
// ("costs 3 per year", "pays $5"). Such a value is no share or rate.
[[nodiscard]] bool written_as_money(std::span<const QuestionToken> tokens, std::size_t first,
                                    std::size_t last);

// Whether an input of this meaning may hold an amount of money: any input but
// a share or rate ("as a fraction of the unit price") and a quantity of
// things ("demand per year (units)") that names no money.
[[nodiscard]] bool holds_money(std::string_view meaning);
// Whether an input of this meaning names money outright ("cost of one
// customer in the system per time unit"), as no count of things does.
[[nodiscard]] bool names_money(std::string_view meaning);
// Whether an input of this meaning is a rate of no money ("mean service rate
// mu of one server (per time unit)"): what a server is paid is never how
// fast it serves.
[[nodiscard]] bool rate_of_no_money(std::string_view meaning);

// Whether a number with this glued word (or none) and this share (or none)
// may go on an input of these words: the glued word must name it, and a
// share of another quantity goes only on a share.
[[nodiscard]] bool writing_fits(const std::string& glued, bool share_of,
                                const pack::InputSpec& input, const TermSet& words);

// A name as terms: the words that name the thing, those written after "per"
// or "every" ("holding cost per unit per year": holding, cost; unit, year),
// with the number of its "per" phrases, and those naming what a share is of
// ("a fraction of the unit price": unit, price).
struct ValueName {
    TermSet name;
    TermSet per;
    TermSet base;
    // The last word of the name itself ("cost" of "unit cost"), as a term.
    std::string head;
    std::size_t per_phrases = 0;
    // Of the name of an input of one number: the nouns that name the input
    // itself, the last word of the first run of words of its symbol, its
    // meaning and each name its documented questions write ("cost" of
    // "annual cost of goods sold", "opportunity" of "defect opportunities
    // per unit").
    TermSet heads = {};
    // The initials of its symbol's pieces and of each name its documented
    // questions write, of three letters or more ("cogs" of
    // "cost_of_goods_sold"), which an abbreviation in capitals spells.
    TermSet initials = {};
    // Of the name of an input: each whole name it goes by, as terms: its
    // symbol's pieces, its meaning's leading phrase and each name its
    // documented questions write ("time" of time, "failure-free time" is no
    // whole name of it).
    std::vector<TermSet> wholes = {};
    // Of the name of an input: each word its meaning joins by hyphens
    // ("stock-out" of "probability of no stock-out"), as the terms of its
    // parts, where a part is written nowhere else in the input's names: such
    // a part names the input only beside the others ("safety stock" is no
    // probability of a stock-out).
    std::vector<TermSet> joined = {};
};

// How a capability's inputs are named, one per input in declared order, and
// every word that names one of them.
struct InputNames {
    std::vector<ValueName> inputs;
    TermSet known;
};
[[nodiscard]] InputNames capability_input_names(const pack::ProcedureSpec& spec,
                                                const std::vector<SlotPhrase>& slot_phrases);
// The names of a capability's inputs as the index holds them.
[[nodiscard]] const InputNames& input_names(const ReaderIndex& index,
                                            const pack::ProcedureSpec& spec);

// How an input is named: its meaning, the pieces of its symbol and the whole
// names its documented questions write before its value.
[[nodiscard]] ValueName input_name(const pack::InputSpec& input,
                                   const std::vector<SlotPhrase>& slot_phrases);

// The name written right before the number at `first`: the run of words that
// ends at it, or at the currency sign and the "=", "is", "are" or "of" before
// it ("the unit cost is $20": unit, cost), back to a function word, a verb or
// a word no input is named by (`known`); empty where none is written. A name
// closed by a colon is a heading's or a label's and is not taken, unless
// `through_colon`: what the label says a value is ("holding cost: 1", money)
// is judged alike either way.
[[nodiscard]] ValueName name_before(const QuestionTokens& tokens, std::size_t first,
                                    const TermSet& known, bool through_colon = false);

// Whether the name written right before the number at `first` is qualified
// by a word the model names another capability's input by and none of this
// capability's (`known`): "mean service time 10 min" beside Little's law is
// a service time, no time in the system, whatever word of it the inputs hold.
[[nodiscard]] bool named_as_another_quantity(const QuestionTokens& tokens, std::size_t first,
                                             const TermSet& known, const TermSet& model_words);

// The name written right after the writing that ends at `last`, as a noun
// after its number ("12 defects", "250 working days per year"): the run of
// words an input is named by (`known`), with its "per" phrases, up to a
// function word or a mark, and the last token of that run; an empty name
// where the next token is no such word.
struct WrittenNoun {
    ValueName name;
    std::size_t last = 0;
};
[[nodiscard]] WrittenNoun noun_after(std::span<const QuestionToken> tokens, std::size_t last,
                                     const TermSet& known);

// Whether a name written after its number names this input: a word of it is
// one of the nouns that name the input, and every word of it is a word of the
// input's name ("working days per year" names the days per year, "periods
// averaged" the number of periods averaged).
[[nodiscard]] bool noun_names(const ValueName& written, const ValueName& input);

// Whether the number written from `first` to `last` is named by the noun
// written right after it, a noun that names one of the capability's inputs of
// one number: then it is a value of its own, apart from a number joined to it
// by a comma or "and" ("75000, 250 working days", "1200 and 100 ordering
// cost"). A number stated for a name before it ("= 0.95 level", "of 12
// units") is named there, not by a noun.
[[nodiscard]] bool named_by_noun(std::span<const QuestionToken> tokens, std::size_t first,
                                 std::size_t last, const InputNames& names);

// The words written right before the number at `first` as one name, its
// "of" and "per" phrases kept ("standard deviation of demand", "time"), back
// to a mark, a verb or a function word that opens the clause, as terms.
[[nodiscard]] TermSet written_name_terms(const QuestionTokens& tokens, std::size_t first);

// How many terms the longest whole name of this input that the terms
// written as a name hold has, 0 where they hold none.
[[nodiscard]] std::size_t whole_name_written(const TermSet& written, const ValueName& input);
// Whether the terms written as a name hold one whole name of this input.
[[nodiscard]] bool writes_whole_name(const TermSet& written, const ValueName& input);

// Whether the name written before a number lets it go on an input of this
// name. Only words that some input of the capability is named by (`known`)
// and no time word judge: each must name this input, a word the input writes
// after "per" standing for that per phrase ("unit cost" for "purchase cost
// per unit") only where that is its only "per" phrase or the name holds
// another word of the input's own ("unit holding cost"). "unit cost" is no
// name of "holding cost per unit per year", nor of "fixed cost per order".
[[nodiscard]] bool name_fits(const ValueName& written, const ValueName& input,
                             const TermSet& known);

// Whether the name written before a number says it is another kind of thing
// than the input is, whatever else it shares with the input's name: a rate
// or a count for money, a part of a hyphened word alone, a noun the input
// is counted per ("mean service time" beside a service rate). A label
// closed by a colon says it as a name before "=" does.
[[nodiscard]] bool name_says_another_kind(const ValueName& written, const ValueName& input,
                                          const TermSet& known);

// Whether a written name holds a word that judges ("unit cost") and fits
// none of the capability's inputs: it names another quantity.
[[nodiscard]] bool names_no_input(const ValueName& written, const InputNames& names);

// Whether the number at `first` may go on an input of this name as far as a
// rate or share named right before it goes ("holding rate = 0.25",
// "carrying percentage of 20"): a rate of money is no amount of money, so it
// never goes on a cost or a price whose name does not hold that word.
[[nodiscard]] bool rate_fits(const QuestionTokens& tokens, std::size_t first,
                             const ValueName& input);

// The one input of `candidates` (indexes of the capability's inputs) that the name
// written right before the value at `first` names ("weights [..]", "of
// demand [..]"), or none: where no word of any input's name is written
// there, or the name fits several of them or none.
[[nodiscard]] std::optional<std::size_t> named_input(const QuestionTokens& tokens,
                                                     std::size_t first, const InputNames& names,
                                                     std::span<const std::size_t> candidates);

}  // namespace ko::ask
