// The capability search of the window's side panel and of the card of a
// question no capability reads: the engine's JSON hits as CapabilityHits,
// best first, cut to the asked number.
//
// The side panel asks on every frame, so the last answer is kept in a
// one-entry cache (query, limit, hits): a repeated frame costs one comparison
// and one copy instead of a search. Its lock is held only to compare, copy and
// replace the entry, never during a search: two threads searching at once both
// search, and the later store wins.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "search/capability_hit.h"

namespace korvel::desktop {

// The engine's search: the JSON text of at most `limit` hits for a query.
using CapabilitySearch = std::function<std::string(std::string_view query, std::size_t limit)>;

// The engine's search over the carried model: the JSON text of at most `limit`
// hits, best first. Builds the model's engine data first when need be.
[[nodiscard]] std::string engine_search(std::string_view query, std::size_t limit);

// At most `limit` hits for a query of the carried model, best first; none for
// a blank query. Leading white space does not count; trailing white space does
// (the engine reads the last word as unfinished without it). Never fails.
[[nodiscard]] std::vector<CapabilityHit> search_model(std::string_view query, std::size_t limit);

// The same over a given search, sharing the process's cache.
[[nodiscard]] std::vector<CapabilityHit> search_model_with(std::string_view query,
                                                           std::size_t limit,
                                                           const CapabilitySearch& search);

}  // namespace korvel::desktop
