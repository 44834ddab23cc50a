/*
 * Answers a capability query from the one remembered result or, failing that, runs the given
 * search and turns its JSON into ordered hits. A miss is parsed, sorted, cut and only then stored,
 * so a later cache hit returns a finished list. The mutex guards the entry, which callers on
 * different threads share.
 */
#include "search/search_model.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>

#include "ask/capability_search.h"
#include "data/carried_models.h"
#include "json/reader.h"
#include "unicode/trim.h"

namespace korvel::desktop {

namespace {

// Each hit keeps a view of this text, and cached hits outlive the call that made them, so it must
// stay a constant that lives as long as the process.
inline constexpr std::string_view SEARCHED_MODEL = "industrial_engineering";

struct CachedSearch {
    std::string query;
    std::size_t limit = 0;
    std::vector<CapabilityHit> hits;
};

struct SearchCache {
    std::mutex mutex;
    std::optional<CachedSearch> entry;
};

// Created on first use and never freed: a detached worker may still search
// while the process ends.
SearchCache& search_cache() {
    static SearchCache* const SEARCH_CACHE = new SearchCache;
    return *SEARCH_CACHE;
}

std::optional<std::vector<CapabilityHit>> cached_hits(std::string_view query, std::size_t limit) {
    SearchCache& cache = search_cache();
    std::lock_guard lock(cache.mutex);
    // Both must match exactly: hits kept for a limit of 20 do not serve a limit of 6. The returned
    // copy is made before the lock is released.
    if (cache.entry && cache.entry->query == query && cache.entry->limit == limit)
        return cache.entry->hits;
    return std::nullopt;
}

void store_hits(std::string_view query, std::size_t limit, const std::vector<CapabilityHit>& hits) {
    // The query and hits are copied before the lock is taken, so other threads wait only while the
    // entry is replaced.
    CachedSearch entry{.query = std::string(query), .limit = limit, .hits = hits};
    SearchCache& cache = search_cache();
    std::lock_guard lock(cache.mutex);
    cache.entry = std::move(entry);
}

std::string_view text_or_empty(const ko::json::Object& hit, std::string_view key) {
    const ko::json::Value* value = hit.find(key);
    const std::string* text = value != nullptr ? value->as_string() : nullptr;
    return text != nullptr ? std::string_view(*text) : std::string_view();
}

// A finite number as the nearest float; anything else scores 0.
float score_of(const ko::json::Object& hit) {
    const ko::json::Value* value = hit.find("score");
    const ko::json::Number* number = value != nullptr ? value->as_number() : nullptr;
    if (number == nullptr) return 0.0F;
    const double score = number->to_double();
    return std::isfinite(score) ? static_cast<float>(score) : 0.0F;
}

// The hits of the engine's JSON text in its order; elements without a text key
// are skipped, and a text that is not a JSON array gives none.
std::vector<CapabilityHit> read_hits(std::string_view json) {
    std::vector<CapabilityHit> hits;
    // Owns the values that the pointers and views below refer to, so it must outlive the loop; the
    // hits take copies of key, name and topic.
    std::expected<ko::json::Value, std::string> document = ko::json::parse(json);
    const ko::json::Array* items = document ? document->as_array() : nullptr;
    if (items == nullptr) return hits;
    for (const ko::json::Value& item : *items) {
        const ko::json::Object* hit = item.as_object();
        if (hit == nullptr) continue;
        const ko::json::Value* key = hit->find("key");
        if (key == nullptr || key->as_string() == nullptr) continue;
        hits.push_back(make_capability_hit(SEARCHED_MODEL, *key->as_string(),
                                           text_or_empty(*hit, "name"), score_of(*hit),
                                           text_or_empty(*hit, "topic")));
    }
    return hits;
}

}  // namespace

std::string engine_search(std::string_view query, std::size_t limit) {
    const CarriedModel* model = find_carried_model(SEARCHED_MODEL);
    return ko::ask::search_capabilities(model->engine_pack(), query, limit);
}

std::vector<CapabilityHit> search_model_with(std::string_view query, std::size_t limit,
                                             const CapabilitySearch& search) {
    // " pump " and "pump " become the same query and share a cache entry, while "pump" is a
    // different one.
    const std::string_view asked = ko::unicode::trim_white_space_start(query);
    if (asked.empty()) return {};
    if (std::optional<std::vector<CapabilityHit>> hits = cached_hits(asked, limit))
        return std::move(*hits);
    std::vector<CapabilityHit> hits = read_hits(search(asked, limit));
    // Sorting before the cut lets hit_before decide who stays: with a limit of 2, scores c 0.5, b
    // 0.9, a 0.5 leave b and a.
    std::ranges::stable_sort(hits, hit_before);
    if (hits.size() > limit) hits.resize(limit);
    store_hits(asked, limit, hits);
    return hits;
}

std::vector<CapabilityHit> search_model(std::string_view query, std::size_t limit) {
    return search_model_with(query, limit, engine_search);
}

}  // namespace korvel::desktop
