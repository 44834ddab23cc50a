// The self-test's ASK pass: every worked-example question read as the
// question box reads it, counting how often the reading finds the capability
// the example belongs to. The figures are reported, never decisive.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/pack_data.h"
#include "search/capability_hit.h"
#include "selftest/selftest_report.h"

namespace korvel::desktop {

// The capability read first, then the reading's alternatives; nothing when no
// capability reads the question.
using ReadingHits = std::optional<std::vector<CapabilityHit>>;

// The counts over the capabilities of `keys` whose question is not empty.
[[nodiscard]] AskCounts count_example_readings(
    std::string_view model_id, const PackData& data, std::span<const std::string> keys,
    const std::function<ReadingHits(std::string_view)>& read);

// The counts of the carried model, each question read by read_question on the
// calling thread, with no guard.
[[nodiscard]] AskCounts run_ask_pass();

}  // namespace korvel::desktop
