// The texture of a font atlas built off the drawing thread, uploaded a slice
// of rows per frame: the whole atlas at once would hold one frame back for
// longer than a frame lasts. Main thread, drawing context current.
#pragma once

#include <imgui.h>

namespace korvel::desktop {

// Rows of atlas pixels uploaded in one frame: a megabyte of a 2048-wide atlas.
inline constexpr int FONT_ROWS_PER_FRAME = 128;

// A texture of `width` by `height` RGBA pixels, none given yet, filtered as
// the toolkit's renderer filters its own font texture.
[[nodiscard]] unsigned make_font_texture(int width, int height);

// Rows `first` to `first + count` of `rgba` (`width` pixels a row, one
// 32-bit RGBA value each, as the atlas holds them) into the texture.
void upload_font_rows(unsigned texture, const unsigned* rgba, int width, int first, int count);

void delete_font_texture(unsigned texture);

// The texture as the toolkit's draw lists name it.
[[nodiscard]] ImTextureID font_texture_id(unsigned texture);

}  // namespace korvel::desktop
