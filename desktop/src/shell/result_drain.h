// The frame's first step: every message waiting in the result channel,
// applied to the open capability page when it is still current, else dropped.
#pragma once

#include <functional>
#include <vector>

#include "state/app_state.h"

namespace korvel::desktop {

// Turns a message's figures into page entries with their textures.
using FigureUploader = std::function<std::vector<ShownFigure>(std::vector<FigureImage>)>;

// Entries without textures: for tests and for a window that cannot upload.
[[nodiscard]] std::vector<ShownFigure> figures_without_textures(std::vector<FigureImage> figures);

// Never waits. A message is current while a capability page is open and it
// carries that page's generation and the current request_counter; a
// re-render must also carry the current figures_generation. An accepted
// computation clears `busy` and replaces result and figures; an accepted
// re-render replaces only the figures.
void drain_results(DesktopApp& app, const FigureUploader& upload);

}  // namespace korvel::desktop
