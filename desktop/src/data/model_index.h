// The model index: the models of the family with their topics, each topic
// listing its capabilities as (key, name, kind), in display order.
//
// The whole document is read and validated once per process, on first use;
// only the entries of carried models (carried_models.h) are kept. The index is
// compiled into the program, so one that does not read is a defect of the
// build: a fatal stop of the thread that needs it.
#pragma once

#include <array>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::desktop {

// The stop text of an index that does not read; ": " and the reader's error follow.
inline constexpr const char* MODEL_INDEX_STOP = "the bundled index is valid";

struct IndexCap {
    std::string key;
    std::string name;
    std::string kind;
};

struct IndexTopic {
    std::string name;
    std::vector<IndexCap> caps;
};

struct IndexModel {
    std::string id;
    std::string display;
    std::string field;
    std::string summary;
    std::string version;
    std::vector<IndexTopic> topics;
};

using ModelIndex = std::vector<IndexModel>;

// Reads a whole index document strictly (every key required, every capability
// row exactly three texts) and keeps, in document order, the models whose id is
// one of `carried`.
[[nodiscard]] std::expected<ModelIndex, std::string> read_model_index(
    std::string_view text, const std::vector<std::string_view>& carried);

// The index of the carried models, read on first use. Throws ie::FatalStop with
// MODEL_INDEX_STOP when the bundled document does not read; the next call reads
// it again.
[[nodiscard]] const ModelIndex& model_index();

}  // namespace korvel::desktop
