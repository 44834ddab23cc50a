/*
 * Builds the strings a capability page shows from its results, inputs and search hits, and draws
 * nothing itself. The functions keep no state, and apart from kicker_text, which looks up the
 * model index, they work from their arguments alone. Long texts are cut at code point offsets
 * rather than byte counts, so a UTF-8 character is not split. The unit suffix is built in one
 * place, so the shown and the copied unit agree.
 */
#include "pages/page_texts.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "data/model_index.h"
#include "pyfmt/float_format.h"
#include "unicode/case_mapping.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace korvel::desktop {

std::string_view outcome_caption(std::string_view outcome) {
    // The captions are literals in static storage, so the returned view stays valid after the
    // call.
    static constexpr std::pair<std::string_view, std::string_view> CAPTIONS[] = {
        {"SOLVED", "Answer"},
        {"NO_SOLUTION", "No admissible answer"},
        {"UNRECOGNIZED_FORMAT", "Not understood"},
        {"AMBIGUOUS", "More than one reading"},
        {"OUT_OF_SCOPE", "Outside this model"},
        {"MISSING_INPUT", "A value is missing"},
        {"INVALID_INPUT", "An input cannot be used"},
    };
    for (auto [code, caption] : CAPTIONS)
        if (code == outcome) return caption;
    return "Not computed";
}

std::string elapsed_text(double elapsed_ms) {
    // The unrounded value picks the decimals, so 0.999 still gets two and reads "1.00 ms". A value
    // that is not a number fails both comparisons and keeps 0.
    std::uint64_t decimals = 0;
    if (elapsed_ms < 1.0)
        decimals = 2;
    else if (elapsed_ms < 100.0)
        decimals = 1;
    return ko::pyfmt::format_fixed(elapsed_ms, decimals) + " ms";
}

std::string computed_in_line(double elapsed_ms) {
    return fmt::format("Computed in {} on this computer.", elapsed_text(elapsed_ms));
}

std::string assumptions_line(const std::vector<std::string>& assumptions) {
    if (assumptions.empty()) return {};
    return fmt::format("Assumes: {}", fmt::join(assumptions, "; "));
}

std::string shown_value_text(std::string_view value_text) {
    std::optional<std::size_t> cut = ko::unicode::code_point_offset(value_text, SHOWN_VALUE_LIMIT);
    // No offset, or one at the very end, means there is nothing to cut off, and no ellipsis is
    // added.
    if (!cut || *cut == value_text.size()) return std::string(value_text);
    return std::string(value_text.substr(0, *cut)) + " \u2026";
}

std::string unit_suffix(const ResultRow& row) {
    return row.unit.empty() ? std::string() : " " + row.unit;
}

std::string copy_text(const ResultRow& row) {
    // Starts from exact_text, not value_text, so the display limit has no effect on the clipboard.
    return row.exact_text + unit_suffix(row);
}

std::string closest_link_text(const CapabilityHit& hit) {
    return fmt::format("{} ({})", hit.name, hit.model_display);
}

std::string other_reading_link_text(const CapabilityHit& hit, std::string_view open_model_id) {
    // The model's name is added only when the link leads out of the open model.
    return hit.model_id == open_model_id ? hit.name : closest_link_text(hit);
}

std::string read_from_question_line(const std::vector<ReadInput>& inputs) {
    if (inputs.empty()) return {};
    std::string joined;
    for (const ReadInput& input : inputs) {
        // Every entry contains at least " = ", so joined is empty only before the first one and no
        // comma leads the list.
        if (!joined.empty()) joined += ", ";
        joined += input.unit.empty() ? fmt::format("{} = {}", input.name, input.value)
                                     : fmt::format("{} = {} {}", input.name, input.value, input.unit);
    }
    return fmt::format("Read from the question: {}.", joined);
}

std::string your_question_line(std::string_view question_text) {
    const std::string_view trimmed = ko::unicode::trim_white_space(question_text);
    const std::optional<std::size_t> cut =
        ko::unicode::code_point_offset(trimmed, QUESTION_ECHO_LIMIT);
    if (!cut || *cut == trimmed.size()) return fmt::format("Your question: {}", trimmed);
    // The cut may fall right after a space, so the start is trimmed again to leave a single space
    // before the ellipsis. The count covers the whole trimmed question: one of 400 characters
    // shows at most 320 and says "(400 characters)".
    return fmt::format("Your question: {} \u2026 ({} characters)",
                       ko::unicode::trim_white_space(trimmed.substr(0, *cut)),
                       ko::unicode::count_code_points(trimmed));
}

std::string kicker_text(std::string_view model_id, std::string_view topic) {
    std::string_view display = model_id;
    for (const IndexModel& model : model_index())
        if (model.id == model_id) {
            display = model.display;
            break;
        }
    return ko::unicode::to_upper(fmt::format("{} \u00b7 {}", display, topic));
}

namespace {

// Authored meanings say it in their own words: "(optional, default 0)",
// "(optional; gives the fill rate)", "…, optional".
bool says_optional(std::string_view meaning) {
    // Lower-casing first lets "Optional" at the start of a meaning match as well; the word may
    // stand anywhere in the text.
    return ko::unicode::to_lower(meaning).find("optional") != std::string::npos;
}

}  // namespace

std::string input_meaning_text(std::string_view meaning, bool required) {
    if (required || says_optional(meaning)) return std::string(meaning);
    return std::string(meaning) + " (optional)";
}

}  // namespace korvel::desktop
