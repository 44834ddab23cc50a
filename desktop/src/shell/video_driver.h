// Which display system the window opens on.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace korvel::desktop {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// SDL_VIDEODRIVER when it is set (tests choose "offscreen" there); else
// "wayland" when WAYLAND_DISPLAY or WAYLAND_SOCKET is set; else "x11" when
// DISPLAY is set; else nothing, and the window cannot open. Without this rule
// SDL would fall back to an invisible offscreen window.
[[nodiscard]] std::optional<std::string> choose_video_driver(const EnvironmentLookup& env);

}  // namespace korvel::desktop
