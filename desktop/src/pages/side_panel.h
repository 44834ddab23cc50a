// The left column: a search over the carried model's capabilities, and below
// it the search's hits or, while the box is empty, the model tree.
#pragma once

#include <vector>

#include "search/capability_hit.h"
#include "state/app_state.h"
#include "theme/palette.h"

namespace korvel::desktop {

inline constexpr const char* SEARCH_HINT = "Search this model  (Ctrl+K)";
inline constexpr const char* NO_HITS = "Nothing matches. Try fewer or shorter words.";
inline constexpr std::size_t SEARCH_LIMIT = 60;

// The selected row's fill, straight alpha: the accent at the coverage of the
// accent times 0.22 (dark) or 0.10 (light): alpha 56 and 26.
[[nodiscard]] Rgba selected_hit_fill(const Palette& palette, bool dark);

// Up and Down move the selection within the hits; neither moves past an end.
[[nodiscard]] std::size_t moved_selection(std::size_t selected, std::size_t hit_count, bool up,
                                          bool down);

// "Overview · {} capabilities".
[[nodiscard]] std::string overview_entry_label(std::size_t capability_count);

void draw_side_panel(DesktopApp& app, const Palette& palette);

}  // namespace korvel::desktop
