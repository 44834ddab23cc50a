// The road of a formula capability: the caller's inputs matched to the
// relation's symbols and read into SI values, defaults filled in, the symbol
// to solve for chosen (or what is missing asked for), the root found and
// checked once more, and the answer built. Every failure is a result; the
// first one met ends the computation. Pure: any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "coerce/given_value.h"
#include "engine/compute_result.h"
#include "pack/engine_pack.h"

namespace ko::engine {

// The first relation with this key (byte for byte), or nullptr.
[[nodiscard]] const pack::Relation* find_relation(const pack::EnginePack& pack,
                                                  std::string_view key);

// The answer to a request for `relation` with the given inputs, solved for
// `target` when it names a symbol, else for the one symbol left without value
// (or the relation's lhs among several).
[[nodiscard]] ComputeResult compute_relation(const pack::EnginePack& pack,
                                             const pack::Relation& relation,
                                             std::span<const coerce::GivenInput> inputs,
                                             const std::optional<std::string>& target);

// True when a solution's relative error leaves some of its digits uncertain:
// above 1e-5 (a NaN error counts as small).
[[nodiscard]] bool digits_lost(double relative_error);

// The OUT_OF_SCOPE message of a solution x of `target` whose relative error
// leaves only floor(-log10(relative_error)) digits certain: with 2 or more, x
// written with that many digits (and `unit` unless it is empty or "1"); with
// fewer, that it cannot be computed reliably.
[[nodiscard]] std::string lost_digits_message(const pack::Relation& relation,
                                              const pack::RelationSymbol& target,
                                              std::string_view unit, double x,
                                              double relative_error);

// The symbol an input name or a target text means, or nothing when none or
// several could be meant. Tried in order, the first step that decides ends it:
//   a symbol's exact name;
//   "kind/role" (an empty role is "plain"), both parts exactly as written;
//   the text trimmed, lower-cased and with underscores as blanks, as a kind
//   name; else as a phrase of the labels (its kind and role, else its kind
//   alone); else, when no label has it, as a symbol's description.
[[nodiscard]] std::optional<std::string> resolve_symbol(
    const std::vector<pack::RelationSymbol>& symbols, const pack::EnginePack& pack,
    std::string_view text);

}  // namespace ko::engine
