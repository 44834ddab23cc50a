/*
 * Storing and looking up are tied by the exact key text, and a result that is not solved clears
 * the slot, so a failed computation leaves no earlier answer to be found.
 */
#include "figures/answer_cache.h"

namespace ko::figures {

namespace {

struct CacheEntry {
    CachedAnswer answer;
    std::string key;
};

thread_local std::optional<CacheEntry> ANSWER_CACHE;

}  // namespace

void store_answer(const engine::ComputeResult& result, std::string key, std::uint64_t steps) {
    if (result.outcome == engine::OUTCOME_SOLVED)
        ANSWER_CACHE = CacheEntry{{result, steps}, std::move(key)};
    else
        ANSWER_CACHE.reset();
}

std::optional<CachedAnswer> look_up_answer(std::string_view key) {
    if (!ANSWER_CACHE || ANSWER_CACHE->key != key) return std::nullopt;
    return ANSWER_CACHE->answer;
}

}  // namespace ko::figures
