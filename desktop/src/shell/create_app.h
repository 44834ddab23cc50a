// The window's application state made once, before the first frame: fonts,
// theme, a fresh DesktopApp, the warm-up worker, then --ask or --open.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "program/program_options.h"
#include "state/app_state.h"

namespace korvel::desktop {

// "dark" and "light" exactly; anything else leaves the toolkit's choice.
[[nodiscard]] bool chosen_theme(const std::optional<std::string>& theme);

// The (model part, key part) of an --open value split at its first "/".
struct OpenTarget {
    std::string model;
    std::string key;
};
[[nodiscard]] OpenTarget split_open_target(std::string_view value);

// Needs a toolkit context, and installs the window's fonts on it. Starts the warm-up
// worker; the first question or search is fast once it has finished.
[[nodiscard]] std::unique_ptr<DesktopApp> create_app(const LaunchOptions& options,
                                                     RedrawRequest redraw);

// The options acted on a state that exists already: a question, else a page to open.
void apply_launch_options(DesktopApp& app, const LaunchOptions& options);

// Builds the engine's model data and the reader's search index, and drops the answer.
void warmup_worker();

}  // namespace korvel::desktop
