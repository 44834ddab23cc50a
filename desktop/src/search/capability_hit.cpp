/*
 * Turns a capability key into the hit the lists show, taking its texts from the first index row
 * that matches and otherwise from the caller, and supplies the comparison that sorts such hits.
 */
#include "search/capability_hit.h"

#include <cmath>

#include "data/model_index.h"

namespace korvel::desktop {

namespace {

const IndexModel* find_index_model(std::string_view model_id) {
    for (const IndexModel& model : model_index())
        if (model.id == model_id) return &model;
    return nullptr;
}

}  // namespace

CapabilityHit make_capability_hit(std::string_view model_id, std::string_view key, std::string_view engine_name,
                                  float score, std::string_view engine_topic) {
    // The hit starts out filled with the caller's texts, so every return below hands back a usable
    // one; a model the index lists without this key still gets its display.
    CapabilityHit hit{.key = std::string(key),
                      .name = std::string(engine_name.empty() ? key : engine_name),
                      .topic = std::string(engine_topic),
                      .model_display = std::string(model_id),
                      .model_id = model_id,
                      .score = score};
    const IndexModel* model = find_index_model(model_id);
    if (model == nullptr) return hit;
    hit.model_display = model->display;
    for (const IndexTopic& topic : model->topics)
        for (const IndexCap& cap : topic.caps)
            if (cap.key == key) {
                hit.name = cap.name;
                hit.topic = topic.name;
                return hit;
            }
    return hit;
}

bool hit_before(const CapabilityHit& a, const CapabilityHit& b) {
    if (!std::isnan(a.score) && !std::isnan(b.score) && a.score != b.score) return a.score > b.score;
    if (a.model_id != b.model_id) return a.model_id < b.model_id;
    // The key settles equal scores within a model, so "b" and "a" at 0.5 list as a, b.
    return a.key < b.key;
}

}  // namespace korvel::desktop
