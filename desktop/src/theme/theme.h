// The window's two looks. The toolkit keeps one style; a theme switch
// replaces its colours, and the text styles and spacing stay the same.
//
// SDL2 does not report the desktop's light or dark setting, so without
// --theme the window starts in the toolkit's own default look, which is dark.
#pragma once

#include <imgui.h>

namespace korvel::desktop {

// The toolkit's choice when no theme is asked for.
inline constexpr bool TOOLKIT_DEFAULT_DARK = true;

// The style of one theme with the text styles applied, for a body font of
// `font_height` in the toolkit's measure.
[[nodiscard]] ImGuiStyle theme_style(bool dark, float font_height);

// Spacing and the minimum widget height for a body font of that height.
void set_text_styles(ImGuiStyle& style, float font_height);

// Makes the current toolkit context's style that of the theme.
void apply_theme(bool dark);

// The widget height every interactive widget reaches at least.
inline constexpr float MIN_WIDGET_HEIGHT = 26.0F;

}  // namespace korvel::desktop
