/*
 * Picks the SDL video driver from the environment, an explicit choice first, then Wayland, then
 * X11.
 */
#include "shell/video_driver.h"

namespace korvel::desktop {

namespace {

bool is_set(const EnvironmentLookup& env, const char* name) {
    const char* value = env(name);
    // A variable set to an empty string counts as unset.
    return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> choose_video_driver(const EnvironmentLookup& env) {
    if (is_set(env, "SDL_VIDEODRIVER")) return std::string(env("SDL_VIDEODRIVER"));
    if (is_set(env, "WAYLAND_DISPLAY") || is_set(env, "WAYLAND_SOCKET")) return "wayland";
    if (is_set(env, "DISPLAY")) return "x11";
    return std::nullopt;
}

}  // namespace korvel::desktop
