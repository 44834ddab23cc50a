// The display data of a carried model: the texts and formulas of its
// capability pages, keyed by capability key.
//
// Read once per model, on first use, from the document compiled into the
// program; read-only afterwards and never freed, so every thread holds plain
// references to it. A document that does not read gives the empty PackData,
// silently: every lookup by key then finds nothing and each page falls back.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/value.h"
#include "pack/text_map.h"

namespace korvel::desktop {

// One output of a capability, as its result names it.
struct Output {
    std::string symbol;
    std::string meaning;  // a formula or a description
    std::string unit;     // empty for none
};

// Explanation templates of one capability (absent or null gives none).
struct Explain {
    std::optional<std::string> short_text;  // "short"
    std::optional<std::string> standard;
};

// One styled piece of the equation text: 0 plain, 1 superscript, 2 subscript;
// any other style is drawn plain.
struct EqPiece {
    std::string text;
    std::uint8_t style = 0;
};

struct CapData {
    std::string name;
    std::string kind;
    std::string purpose;
    std::vector<EqPiece> eq;
    std::vector<ko::json::Value> conditions;
    std::vector<Output> outputs;
    std::string question;
    std::optional<ko::json::Value> math;  // a maths tree; null reads as none
    // Entry i is the tree of condition i; none, or past the end, means no tree.
    std::vector<std::optional<ko::json::Value>> cond_math;
    // Input name -> (value text as typed, unit text).
    ko::pack::TextMap<std::pair<std::string, std::string>> example;
    std::optional<std::string> target;  // the output to preselect
};

struct PackData {
    std::string id;
    std::string dist;
    std::string display;
    std::string version;
    ko::pack::TextMap<CapData> caps;
    ko::pack::TextMap<Explain> explain;
};

// Reads a display data document strictly; the error names the record at fault.
// In the "caps", "explain" and "example" maps a repeated key keeps the later entry.
[[nodiscard]] std::expected<PackData, std::string> read_pack_data(std::string_view text);

// The PackData of the carried model with this id, read on first use; nullptr
// when no carried model has the id. Never fails: a document that does not read
// gives the empty PackData.
[[nodiscard]] const PackData* pack_data(std::string_view model_id);

}  // namespace korvel::desktop
