/*
 * Counts the single-valued inputs still open as room for one unread value each, while one open
 * vector or matrix settles the answer at once.
 */
#include "ask/open_inputs.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace ko::ask {

namespace {

bool holds_many(const pack::InputSpec& input) {
    return input.type == "vector" || input.type == "matrix";
}

}  // namespace

bool open_inputs_hold_unread(const pack::ProcedureSpec& spec, const Reading& reading) {
    if (reading.unread == 0) return true;
    std::size_t single = 0;
    for (const std::string& need : reading.needs) {
        const auto input = std::ranges::find(spec.inputs, need, &pack::InputSpec::symbol);
        // A need matching no input symbol adds no room.
        if (input == spec.inputs.end()) continue;
        if (holds_many(*input)) return true;
        ++single;
    }
    constexpr std::string_view list = "' is not read as a list";
    const bool writes_a_list = std::ranges::any_of(
        reading.doubts, [&](const std::string& doubt) { return doubt.ends_with(list); });
    // Two unread values with one single input open give false, as does a list doubt whatever the
    // count.
    return !writes_a_list && reading.unread <= single;
}

}  // namespace ko::ask
