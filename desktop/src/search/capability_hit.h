// One capability as the desktop lists it: in the search panel, among a
// reading's alternatives and on the card of a question no capability reads.
//
// Names and topics come from the model index wherever it lists the capability,
// so every list in the window names a capability the same way; the engine's
// own texts fill in only for capabilities the index does not list.
#pragma once

#include <string>
#include <string_view>

namespace korvel::desktop {

struct CapabilityHit {
    std::string key;
    std::string name;
    std::string topic;          // empty when neither the index nor the engine gives one
    std::string model_display;  // the model's display in the index, else its id
    std::string_view model_id;  // a constant text (a carried model's id), not owned
    float score = 0.0F;         // 0 for hits that come without a search
};

// The hit for `key` of model `model_id`, which must outlive the hit. The index's
// first row for the key gives name and topic; else `engine_name` (the key when
// that is empty) and `engine_topic`.
[[nodiscard]] CapabilityHit make_capability_hit(std::string_view model_id, std::string_view key,
                                                std::string_view engine_name, float score,
                                                std::string_view engine_topic);

// The order of a list of hits: the higher score first; on equal scores (or a
// score that is not a number) the smaller model id, then the smaller key, both
// compared byte for byte.
[[nodiscard]] bool hit_before(const CapabilityHit& a, const CapabilityHit& b);

}  // namespace korvel::desktop
