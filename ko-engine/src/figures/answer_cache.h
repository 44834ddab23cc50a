// The per-thread one-entry cache of the last solved answer, so that the
// figures of a computation need not compute it again. Only the owning thread
// touches its entry; it starts empty on every thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figures/build_figures.h"

namespace ko::figures {

// A SOLVED result replaces the entry (a copy, under `key`); any other empties it.
void store_answer(const engine::ComputeResult& result, std::string key, std::uint64_t steps);

// A copy of the entry's answer when it was stored under exactly this key text.
[[nodiscard]] std::optional<CachedAnswer> look_up_answer(std::string_view key);

}  // namespace ko::figures
