// What the program is and how it was started: its version, the model it
// carries, its names, and the window-mode options of the command line.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace korvel::desktop {

inline constexpr const char* PROGRAM_VERSION = "1.2.0";
inline constexpr const char* CARRIED_MODEL_ID = "industrial_engineering";

// The values of the window-mode options; a field is absent when its option is
// not given or its first occurrence is the last argument.
struct LaunchOptions {
    std::optional<std::string> open{};
    std::optional<std::string> theme{};
    std::optional<std::string> ask{};
};

// "KORVEL" followed by the carried model's display name, "KORVEL" alone
// while no model index names it.
[[nodiscard]] std::string window_title();

// "korvel-industrial-engineering": the usage line's name and the window's app id.
[[nodiscard]] std::string program_name();

// The option values of window mode, taken from the first occurrence of each option.
[[nodiscard]] LaunchOptions read_launch_options(std::span<const std::string> args);

}  // namespace korvel::desktop
