// The renderer's font texture given the pixels of an atlas built off the
// drawing thread. Main thread, drawing context current.
#pragma once

#include <imgui.h>

namespace korvel::desktop {

// Puts the pixels of `built` into `texture`, the one the atlas in use draws
// from, whose size is `width` by `height`: in place when the new atlas is as
// large, else at the new size under the same name. No texture is made or
// freed, so none is left behind for the driver to hold on to, and the
// renderer still frees this one when it shuts down. False, the texture left
// as it was, when the drawing context takes no texture that large (beyond its
// largest side, or its memory).
[[nodiscard]] bool refill_font_texture(ImTextureID texture, int width, int height, const ImFontAtlas& built);

}  // namespace korvel::desktop
