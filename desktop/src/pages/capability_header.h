// The header card of a capability page: kicker, name, formula, purpose and
// the conditions under which the result holds.
#pragma once

#include <string_view>

#include "data/pack_data.h"
#include "json/value.h"
#include "theme/palette.h"

namespace korvel::desktop {

void draw_capability_header(std::string_view model_id, const CapData* cap, std::string_view name,
                            std::string_view topic, const Palette& palette);

// One line of "Holds when": a bullet and the condition typeset from its
// validated tree, or its text without one.
void draw_condition_line(Rgba text, Rgba accent, const ko::json::Value* tree, const ko::json::Value& condition);

// A condition's words: its text, or the compact JSON of any other value.
[[nodiscard]] std::string condition_text(const ko::json::Value& condition);

}  // namespace korvel::desktop
