#include "selftest/ask_pass.h"

#include <algorithm>

namespace korvel::desktop {

AskCounts count_example_readings(std::string_view model_id, const PackData& data,
                                 std::span<const std::string> keys,
                                 const std::function<ReadingHits(std::string_view)>& read) {
    AskCounts counts;
    for (const std::string& key : keys) {
        const auto it = data.caps.find(key);
        if (it == data.caps.end() || it->second.question.empty()) continue;
        ++counts.example_questions;
        const ReadingHits hits = read(it->second.question);
        if (!hits || hits->empty()) continue;
        auto is_own = [&](const CapabilityHit& hit) { return hit.model_id == model_id && hit.key == key; };
        if (is_own(hits->front())) ++counts.read_as_own_capability;
        if (std::ranges::any_of(*hits, is_own)) ++counts.own_in_top6;
    }
    return counts;
}

}  // namespace korvel::desktop
