// The compute entry of the engine, and the road of procedure capabilities.
//
// compute_capability answers every request with a ComputeResult, failures
// included; nothing a caller passes makes it throw. A procedure capability is
// read input by input against its declarations, missing inputs are asked for,
// and the outputs come from the pack's procedure slot (or, for a capability not
// marked native, from its outputs' formulas).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "coerce/given_value.h"
#include "engine/compute_result.h"
#include "engine/procedure_outcome.h"
#include "pack/engine_pack.h"

namespace ko::engine {

// The answer to a request for capability `key` with the given inputs. A
// procedure capability ignores `target`: its result's target and solved_for
// are always its primary output. A key no procedure has goes to the relation
// of that key (engine/relation_road.h), which solves for `target`; a key that
// names neither gives INVALID_INPUT "unknown capability '{key}'".
[[nodiscard]] ComputeResult compute_capability(const pack::EnginePack& pack, std::string_view key,
                                               std::span<const coerce::GivenInput> inputs,
                                               const std::optional<std::string>& target);

// The road of a procedure capability (see compute_capability).
[[nodiscard]] ComputeResult solve_native(const pack::EnginePack& pack, std::string_view key,
                                         std::span<const coerce::GivenInput> inputs);

// The first procedure with this key (byte for byte), or nullptr.
[[nodiscard]] const pack::ProcedureSpec* find_capability(
    const std::vector<pack::ProcedureSpec>& procedures, std::string_view key);

}  // namespace ko::engine
