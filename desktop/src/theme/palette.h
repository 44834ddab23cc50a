// The ten colours of one frame, chosen from the theme at the start of every
// frame and handed to the panel bodies; never stored.
#pragma once

#include <cstdint>

namespace korvel::desktop {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Palette {
    Rgba page_fill;   // the central panel
    Rgba panel_fill;  // the top panel and the side panel
    Rgba card_fill;   // the cards of the central page
    Rgba border;      // 1-point strokes of panels and cards
    Rgba text;
    Rgba muted;  // secondary text
    Rgba accent;
    Rgba success;     // caption of a solved outcome
    Rgba failure;     // caption of any other outcome
    Rgba inset_fill;  // rows of result values
};

[[nodiscard]] Palette choose_palette(bool dark);

// The 1-point outline of an interactive widget in each of its states: `border`
// while it waits, darker (light theme) or lighter (dark theme) under the
// pointer, and the text colour's extreme while it is pressed or edited.
struct WidgetOutlines {
    Rgba inactive;
    Rgba hovered;
    Rgba active;
};

[[nodiscard]] WidgetOutlines widget_outlines(bool dark);

// Every channel, alpha included, times the factor, rounded half up, held to 0..255.
[[nodiscard]] Rgba scale_channels(Rgba colour, float factor);

// Packed for the toolkit's draw lists.
[[nodiscard]] std::uint32_t packed(Rgba colour);

}  // namespace korvel::desktop
