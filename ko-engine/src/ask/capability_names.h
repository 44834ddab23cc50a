// The names a question may call a capability by: its digit name ("M/M/1",
// "M/D/1"), the abbreviation its name writes ("EOQ", "DPMO"), or its whole
// name ("Economic order quantity", "Little's law"). A capability so named is
// the one the question is about, whatever result it asks for. A writing more
// than one capability shares ("Newsvendor order quantity") names none, and a
// name written inside a longer one ("EOQ" of "EOQ with planned backorders",
// "M/M/1" of "M/M/1/K") is part of that one, not a second name.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/question_tokens.h"
#include "pack/engine_pack.h"

namespace ko::ask {

// One writing of a capability's name, token by token as compared: words
// normalised, other tokens lower-cased, punctuation left out. A letter of a
// notation that stands for an input ("c" of "M/M/c", the number of servers)
// may be written as a whole number: `fills` holds that input at its place,
// an empty text elsewhere.
struct CapabilityName {
    std::vector<std::string> tokens;
    std::vector<std::string> fills;
    std::string key;
    // The capabilities whose longer name holds this one ("EOQ with planned
    // backorders" holds "EOQ"), each with the words its name adds: a
    // question writing one of them writes the longer name in pieces
    // ("EOQ where the planned backorders ...").
    std::vector<std::pair<std::string, std::vector<std::string>>> longer = {};
};

// The writings of every procedure's names, keyed by their first token.
using CapabilityNames = std::unordered_map<std::string, std::vector<CapabilityName>>;

[[nodiscard]] CapabilityNames capability_names(const pack::EnginePack& pack);

// A capability the question writes by name, where it is written, and the
// inputs the numbers of its notation give ("M/M/2": servers, at the "2").
struct NamedCapability {
    std::string key;
    std::size_t first = 0;
    std::size_t last = 0;
    std::vector<std::pair<std::string, std::size_t>> fills;  // input symbol, token
};

// The capabilities the question writes by name, each once, in question order.
// A name spelled out beats a notation filled with a number on the same tokens
// ("M/M/1" is the M/M/1 queue, not M/M/c with one server).
[[nodiscard]] std::vector<NamedCapability> named_capabilities(const CapabilityNames& names,
                                                              const QuestionTokens& tokens);

}  // namespace ko::ask
