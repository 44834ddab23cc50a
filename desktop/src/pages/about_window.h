// The About window's contents: title, version, what the carried model holds,
// the offline note, the keyboard help and the maker's notice.
#pragma once

#include <cstdint>
#include <string>

#include "theme/palette.h"

namespace korvel::desktop {

// "1,234,567": commas between groups of three digits.
[[nodiscard]] std::string format_thousands(std::uint64_t n);

// "{} capabilities in {} topics (model version {})." and the notice's sentence
// with one model in the index; "{} models, {} capabilities." otherwise.
[[nodiscard]] std::string about_model_line();

void draw_about_window(Rgba muted, Rgba accent);

}  // namespace korvel::desktop
