/*
 * Measures how well worked-example questions lead back to the capability they belong to.
 * run_ask_pass supplies the carried model's data, its keys and a callback that flattens a reading
 * into one list; count_example_readings does the counting and depends on the callback alone for
 * its readings, so it can run over any other reader.
 */
#include "selftest/ask_pass.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "program/program_options.h"
#include "search/read_question.h"
#include "selftest/math_pass.h"

namespace korvel::desktop {

AskCounts count_example_readings(std::string_view model_id, const PackData& data,
                                 std::span<const std::string> keys,
                                 const std::function<ReadingHits(std::string_view)>& read) {
    AskCounts counts;
    for (const std::string& key : keys) {
        const auto it = data.caps.find(key);
        if (it == data.caps.end() || it->second.question.empty()) continue;
        // Counted before the reading, so a question that no capability reads still adds to the
        // total the other two counts are compared with.
        ++counts.example_questions;
        const ReadingHits hits = read(it->second.question);
        if (!hits || hits->empty()) continue;
        auto is_own = [&](const CapabilityHit& hit) {
            return hit.model_id == model_id && hit.key == key;
        };
        if (is_own(hits->front())) ++counts.read_as_own_capability;
        // The list includes its front, so a question counted on the line above is counted here
        // too.
        if (std::ranges::any_of(*hits, is_own)) ++counts.own_in_top6;
    }
    return counts;
}

AskCounts run_ask_pass() {
    const PackData* data = pack_data(CARRIED_MODEL_ID);
    // The message words the expectation that failed: display data must exist for the carried
    // model.
    if (data == nullptr) throw std::runtime_error("the carried model has display data");
    const std::vector<std::string> keys = capabilities_in_index_order(CARRIED_MODEL_ID, *data);
    return count_example_readings(
        CARRIED_MODEL_ID, *data, keys, [](std::string_view question) -> ReadingHits {
            const QuestionOutcome outcome = read_question(question);
            const auto* reading = std::get_if<QuestionReading>(&outcome);
            if (reading == nullptr) return std::nullopt;
            std::vector<CapabilityHit> hits{reading->hit};
            hits.insert(hits.end(), reading->alternatives.begin(), reading->alternatives.end());
            return hits;
        });
}

}  // namespace korvel::desktop
