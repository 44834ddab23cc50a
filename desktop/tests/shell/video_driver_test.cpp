/*
 * Checks which SDL video driver is chosen from the environment, with a map in place of the real
 * variables.
 */
#include "shell/video_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace korvel::desktop {
namespace {

std::optional<std::string> driver_for(std::map<std::string, std::string> env) {
    return choose_video_driver([&env](const char* name) -> const char* {
        // A missing name gives a null pointer, as getenv does; a found one points into env, which
        // outlives the call.
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(VideoDriver, Table) {
    EXPECT_EQ(driver_for({}), std::nullopt);
    // Empty values count as unset.
    EXPECT_EQ(driver_for({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}), std::nullopt);
    EXPECT_EQ(driver_for({{"DISPLAY", ":0"}}), "x11");
    EXPECT_EQ(driver_for({{"WAYLAND_DISPLAY", "wayland-0"}}), "wayland");
    EXPECT_EQ(driver_for({{"WAYLAND_SOCKET", "5"}}), "wayland");
    // Wayland goes before X11, and below, SDL_VIDEODRIVER goes before DISPLAY.
    EXPECT_EQ(driver_for({{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}), "wayland");
    EXPECT_EQ(driver_for({{"SDL_VIDEODRIVER", "offscreen"}}), "offscreen");
    EXPECT_EQ(driver_for({{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", ":0"}}), "offscreen");
}

}  // namespace
}  // namespace korvel::desktop
