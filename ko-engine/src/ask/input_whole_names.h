// The whole names a capability's inputs are called by: the words of the
// symbol, those its documented questions write before its value, and the
// names its meaning opens with. Made once with the reader index, so a
// question only looks for them among its words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ask/neighbour_words.h"
#include "pack/engine_pack.h"

namespace ko::ask {

// Each name as its lower-cased words.
using WholeNames = std::vector<std::vector<std::string>>;

// The name an input's meaning opens with, before its first function word or
// other mark, of two words or more, and the same with a word in brackets in
// place of the one before it: "backorder cost" and "shortage cost" of
// "backorder (shortage) cost per unit per year".
[[nodiscard]] WholeNames meaning_names(std::string_view meaning);

// The whole names of `input` of `spec`: its symbol's words, the names of
// `slot_phrases` given to it, then its meaning's names where `spec` has it.
[[nodiscard]] WholeNames input_whole_names(const pack::ProcedureSpec& spec,
                                           const std::string& input,
                                           const std::vector<SlotPhrase>& slot_phrases);

// The whole names of every input of `spec`, in declared order.
[[nodiscard]] std::vector<WholeNames> capability_whole_names(
    const pack::ProcedureSpec& spec, const std::vector<SlotPhrase>& slot_phrases);

}  // namespace ko::ask
