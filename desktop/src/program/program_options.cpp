/*
 * Picks the launch options out of the argument list and builds the window title and the program
 * name.
 */
#include "program/program_options.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "data/model_index.h"

namespace korvel::desktop {

namespace {

// The value is the argument right after the first match; a later repeat is ignored, and a name
// that ends the list counts as not given.
std::optional<std::string> option_value(std::span<const std::string> args, std::string_view name) {
    auto it = std::ranges::find(args, name);
    if (it == args.end() || std::next(it) == args.end()) return std::nullopt;
    return *std::next(it);
}

}  // namespace

std::string window_title() {
    for (const IndexModel& model : model_index())
        if (model.id == CARRIED_MODEL_ID) return fmt::format("KORVEL {}", model.display);
    // Reached when the index holds no model with the carried id.
    return "KORVEL";
}

std::string program_name() {
    return fmt::format("korvel-{}", "industrial-engineering");
}

LaunchOptions read_launch_options(std::span<const std::string> args) {
    return LaunchOptions{option_value(args, "--open"), option_value(args, "--theme"),
                         option_value(args, "--ask")};
}

}  // namespace korvel::desktop
