// Sentences that tell the user, in the terms of the model, why a relation gave
// no single value: which quantity, what it would have been, which rule it
// breaks, and what to check. The relation road puts the relation's name in
// front of them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/relation_solve.h"
#include "pack/engine_pack.h"

namespace ko::engine {

// A note per given or defaulted symbol: the value as the caller wrote it, or
// the default's assumption.
using SymbolNotes = std::unordered_map<std::string, std::string>;

// The explanation of `failure`; empty when no symbol has the failure's name,
// and for RejectedBySign or Several without values (the caller then has a
// short text of its own).
[[nodiscard]] std::string diagnose_result(const std::vector<pack::RelationSymbol>& symbols,
                                          const pack::EnginePack& pack, const SolveFailure& failure,
                                          const SymbolNotes& notes);

// x with 4 significant digits, then a blank and `unit` unless it is empty:
// 2.71828 with "m" is "2.718 m".
[[nodiscard]] std::string value_with_unit(double x, std::string_view unit);

}  // namespace ko::engine
