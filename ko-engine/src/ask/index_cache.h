// The process-wide cache of reader indexes: building one reads the whole model,
// so it is built once and shared. Entries are keyed by the model data's
// identity (its address) and a fingerprint of its capabilities; at most 64,
// oldest dropped first. The lock guards only the list, never a build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "ask/reader_index.h"
#include "pack/engine_pack.h"

namespace ko::ask {

inline constexpr std::size_t MAX_CACHED_INDEXES = 64;

// SipHash-1-3 (keys 0) of the model id, version, forms count and every
// capability's key (and a procedure's name, template and input counts).
[[nodiscard]] std::uint64_t model_fingerprint(const pack::EnginePack& pack);

// The index of this model data, built on a miss. Read-only and shared.
[[nodiscard]] std::shared_ptr<const ReaderIndex> reader_index(const pack::EnginePack& pack);

// For tests: the number of cached entries, and the state a thread that broke
// down inside the lock leaves (from then on nothing is looked up or stored).
[[nodiscard]] std::size_t cached_index_count();
void mark_index_cache_broken();
void reset_index_cache();

}  // namespace ko::ask
