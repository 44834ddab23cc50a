// What a capability computes is no value it is given: a value written after
// the name of one of its own results ("cycle time = 8" beside the takt time,
// "total cost = 900" beside the economic order quantity) is that result, and
// a value named only by what an input is counted in ("MAD = 8" beside a
// control limit "in MADs") is one of that measure, not the input. Such a
// value fills none of the capability's inputs.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ask/beside_number.h"
#include "ask/question_tokens.h"
#include "ask/terms.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// How a capability's results and its inputs' measures are named, made once
// with the reader index.
struct ResultNames {
    // Per result that is no input as well, each whole name it goes by, as
    // terms: its symbol's pieces and the name its meaning opens with ("takt
    // time" of "takt time = available time / demand").
    std::vector<TermSet> results;
    // Per whole name of `results`: whether only the result goes by it: it is
    // no input's name, nor one written short ("service level" of the
    // documented "service level target"), nor the opening of an input's
    // meaning ("reliability" of "reliability of each component") unless the
    // result's symbol and meaning both call it so ("forecast").
    std::vector<bool> own_only;
    // Per input, in declared order: the words its meaning writes only after
    // "in", as what it is counted in ("mad" of "control limit in MADs").
    std::vector<TermSet> measures;
    // Per result that is no input as well, each whole name its meaning
    // writes, word by word, through the function words that join it
    // ("demand during the lead time"), ended before each further function
    // word too ("mean number in system" of "mean number in system at that
    // number"), of two words that say what it is or more.
    std::vector<std::vector<std::string>> written_names;
    // Of `written_names`, those a function word joins, as terms.
    std::vector<TermSet> joined_names;
    // Per input, in declared order: each whole name its meaning writes, read
    // as `written_names` are ("mean demand during the lead time"), as terms.
    std::vector<std::vector<TermSet>> input_written;
    // Per input: whether it is the first period's value of a result computed
    // period by period: the name its meaning numbers a period by is one a
    // result's meaning numbers its periods by ("forecast for period 1"
    // beside "forecasts for periods 1, ..., n + 1").
    std::vector<bool> first_period;
};

// A whole name as its terms in byte order, so that names written in other
// orders ("standard deviation of demand during the lead time", "standard
// deviation of lead-time demand") compare alike.
using SortedName = std::vector<std::string>;

// Every whole name the meaning of a result of any capability writes, of two
// words that say what it is or more: a quantity the model computes, with the
// symbols of the results that go by it.
using QuantityNames = std::map<SortedName, std::vector<std::string>>;

[[nodiscard]] SortedName sorted_name(const TermSet& terms);

// The whole names the meaning of one result writes, as `QuantityNames`
// holds them.
void add_quantity_names(QuantityNames& names, const pack::OutputSpec& output);

[[nodiscard]] ResultNames capability_result_names(const pack::ProcedureSpec& spec,
                                                  const std::vector<SlotPhrase>& slot_phrases);

// The name written right before the value at `first` ("cycle time" of
// "cycle time of 8", "reorder point" of "cycle service level of reorder point
// 120"), after the "=", ":" or verb of being that states it, back to a
// function word, a verb or a mark, as terms.
[[nodiscard]] TermSet name_right_before(const QuestionTokens& tokens, std::size_t first);

// Whether the name written before a value (`written`, as written_name_terms
// gives it, "of" phrases and all) is a result's: it holds a whole name of a
// result, one that holds a word no input is named by, or is one written
// whole and alone that only a result goes by ("holding cost per year", every
// word of which an input is named by too, is the annual holding cost's
// name); it holds no input's whole name longer than that, and the name right
// before the value (`own`, as name_right_before gives it) holds that
// result's name or no input's: "cycle service level of reorder point 120"
// states the reorder point.
[[nodiscard]] bool names_own_result(const TermSet& written, const TermSet& own,
                                    const ResultNames& results, const InputNames& names);

// Whether the name an "=", ":" or verb of being closes before the value at
// `first` is a result's, read whole through the function words that join a
// name: it ends in a result's whole name as its meaning writes it ("demand
// during the lead time = 88", "the defects per million opportunities is
// 19") and holds no input's whole name as long; or, written in other words
// ("last period's forecast was 150"), it holds a result's name joined by a
// function word at least as long as any input's name it holds, and is no
// input's whole name. Either way the words after its last function word
// ("lead time") do not name the value. A joined name the first period's
// input writes as well ("forecast for period 1" beside "forecasts for
// periods 1, ..., n + 1") is that input's where the question tells one
// period only (`one_period`: it writes no list), and the result's after it.
[[nodiscard]] bool closes_result_name(const QuestionTokens& tokens, std::size_t first,
                                      const ResultNames& results, const InputNames& names,
                                      bool one_period = false);

// The name an "=", ":" or verb of being closes before the value at `first`,
// read back through the function words that join a name ("standard
// deviation of demand during the lead time", "last period's forecast"), as
// terms; empty where no such mark closes one.
[[nodiscard]] TermSet joined_name_before(const QuestionTokens& tokens, std::size_t first);

// The one input whose meaning writes the name `joined` (as
// joined_name_before gives it) whole, in any order of its words: "mean
// demand during the lead time" names the input so meant and no other that
// shares its words.
[[nodiscard]] std::optional<std::size_t> input_written_whole(const TermSet& joined,
                                                             const ResultNames& results);

// Whether the whole name written before the value at `first` (as
// joined_name_before reads it) is the name of a quantity some capability
// computes (`quantities`) that names none of this capability's inputs: no
// input is called by all its words, nor by the last words of it. "standard
// deviation of lead-time demand" beside inputs of the demand per period and
// of the lead time is neither. A quantity computed elsewhere that this
// capability takes by the same symbol ("takt time" of the cycle time a line
// is balanced to), or whose name ends with an input's whole name ("economic
// order quantity" beside an order quantity), is its own input.
[[nodiscard]] bool names_no_own_input(const QuestionTokens& tokens, std::size_t first,
                                      const QuantityNames& quantities, const InputNames& names,
                                      const pack::ProcedureSpec& spec);

// Whether input `i` is the first period's value of a result the capability
// computes period by period (`ResultNames::first_period`).
[[nodiscard]] bool first_of_results(const ResultNames& results, std::size_t i);

// Whether the name written before a value (as written_name_terms gives it)
// is written only in words input `i` is counted in.
[[nodiscard]] bool names_only_measure(const TermSet& written, const ResultNames& results,
                                      std::size_t i);

}  // namespace ko::ask
