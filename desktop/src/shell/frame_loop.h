// One frame of the window: the result channel drained, the palette chosen,
// the shortcuts handled, then the top panel, the side panel, the central
// panel and the About window laid out.
#pragma once

#include "shell/result_drain.h"
#include "state/app_state.h"

namespace korvel::desktop {

inline constexpr float SIDE_PANEL_WIDTH = 330.0F;
inline constexpr float SIDE_PANEL_MIN = 250.0F;
inline constexpr float SIDE_PANEL_MAX = 560.0F;
inline constexpr float ABOUT_WIDTH = 420.0F;

// Between the toolkit's NewFrame and Render, on the main thread; the frame's
// keys are in frame_keys().
void update(DesktopApp& app, const FigureUploader& upload);

// The About window's width: ABOUT_WIDTH, or wider so that a title of
// `title_width` in the current font shows whole in the title bar.
[[nodiscard]] float about_width(float title_width);

// "About {}" with the window title.
[[nodiscard]] std::string about_title();

}  // namespace korvel::desktop
