// The words a capability page shows that are made from its records rather
// than drawn: outcome captions, the duration line, value texts cut for
// display, what "Copy" copies and the texts of the question cards' links.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "compute/compute_bridge.h"
#include "search/capability_hit.h"
#include "search/question_reading.h"

namespace korvel::desktop {

// Longer value texts are cut for display only; tooltip and copy keep every character.
inline constexpr std::size_t SHOWN_VALUE_LIMIT = 1500;

// A question is echoed whole up to this many characters (a few lines of the
// page); a longer one is cut there, its length said, so that a pasted
// document does not push the answer screens down.
inline constexpr std::size_t QUESTION_ECHO_LIMIT = 320;

// The caption of an engine outcome code, matched as exact text; every code
// the table does not name reads "Not computed".
[[nodiscard]] std::string_view outcome_caption(std::string_view outcome);

// "0.40 ms", "12.3 ms", "100.0 ms", "250 ms": the decimals are chosen on the
// unrounded value; a value that is not a number gets none.
[[nodiscard]] std::string elapsed_text(double elapsed_ms);

// "Computed in {} on this computer."
[[nodiscard]] std::string computed_in_line(double elapsed_ms);

// "Assumes: a; b"; empty without assumptions.
[[nodiscard]] std::string assumptions_line(const std::vector<std::string>& assumptions);

// The first SHOWN_VALUE_LIMIT scalar values followed by " …" when the text is longer.
[[nodiscard]] std::string shown_value_text(std::string_view value_text);

// " {unit}", or empty for a row without unit.
[[nodiscard]] std::string unit_suffix(const ResultRow& row);

// Every digit of the row with its unit: what "Copy" puts on the clipboard.
[[nodiscard]] std::string copy_text(const ResultRow& row);

// "name (model display)": a link under "Closest capabilities:".
[[nodiscard]] std::string closest_link_text(const CapabilityHit& hit);

// A link under "Or read as:": the bare name within the open page's model.
[[nodiscard]] std::string other_reading_link_text(const CapabilityHit& hit, std::string_view open_model_id);

// "Read from the question: a = 2, b = 3 kg."; empty when nothing was read.
[[nodiscard]] std::string read_from_question_line(const std::vector<ReadInput>& inputs);

// "Your question: {}" with the question box's text trimmed; beyond
// QUESTION_ECHO_LIMIT characters its start, " …" and "(12345 characters)".
[[nodiscard]] std::string your_question_line(std::string_view question_text);

// "{display} · {topic}" upper-cased; the display is the index's for the model,
// else the model id itself.
[[nodiscard]] std::string kicker_text(std::string_view model_id, std::string_view topic);

// An input's meaning under its name, " (optional)" after it when the input may
// be left empty, unless the model's own wording already says so.
[[nodiscard]] std::string input_meaning_text(std::string_view meaning, bool required);

}  // namespace korvel::desktop
