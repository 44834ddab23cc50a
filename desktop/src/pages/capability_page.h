// The page of one open capability.
#pragma once

#include "shell/app_state.h"
#include "shell/palette.h"

namespace korvel::desktop {

// For now a header card and the outcome of the last accepted computation;
// the page's full sections take its place.
void draw_capability_page(DesktopApp& app, const Palette& palette, float width);

}  // namespace korvel::desktop
