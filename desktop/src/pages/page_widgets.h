// Small pieces the capability page's sections share: coloured labels, the
// section caption, hyperlink-style texts, wrapping rows and the busy spinner.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include <imgui.h>

#include "fonts/window_fonts.h"
#include "theme/palette.h"

namespace korvel::desktop {

[[nodiscard]] ImVec4 to_float4(Rgba colour);

// Labels wrap at the wrap position the enclosing card or column set.
void coloured_text(std::string_view text, Rgba colour);

// A label in a family at a size, in the default text colour unless one is given.
void styled_text(std::string_view text, FontFamily family, float size);
void styled_text(std::string_view text, FontFamily family, float size, Rgba colour);

// The caption of a part of a card: upper-cased, bold at 11.5 points.
inline constexpr float SECTION_LABEL_SIZE = 11.5F;
void section_label(Rgba colour, std::string_view text);

// Puts the next item of a wrapping row beside the last one when `width` still fits.
void wrap_next(float width);

// The text in the current font, or its longest start that fits `width` with
// "…" after it.
[[nodiscard]] std::string fitted_with_ellipsis(std::string_view text, float width);

// As fitted_with_ellipsis, but cut only before a space, so no word or number
// is shown in part.
[[nodiscard]] std::string fitted_at_a_space(std::string_view text, float width);

// Outlines the edit field or drop-down just drawn in its state's colour: grown
// by one point under the pointer and while it is edited or its list is `open`,
// at the frames' rounding. Without it a field's fill is barely told from the
// card's. After a drop-down's list closes, the toolkit's last item is the
// drop-down again, so the open case is outlined after the list.
void outline_field(const WidgetOutlines& outlines, bool open = false);

// A clickable text in the theme's accent (the check-mark colour), underlined while hovered.
[[nodiscard]] bool link_text(std::string_view text);

// A standard button whose label wraps at the width left on the line, so a long
// name stays inside its card; it takes one line when the label fits.
[[nodiscard]] bool wrapping_button(std::string_view label);

// The busy spinner, in a square of the frame height; keeps frames coming.
void busy_spinner(Rgba colour);

// The width left on the current line: up to the wrap position the enclosing
// card, frame or column set, else to the window's edge.
[[nodiscard]] float available_width();

// Vertical space in points.
void gap(float points);

// One row of `count` items in `columns` equal columns across the width left
// on the line; `draw(j, width)` draws item j. Each column starts a line of its
// own at the row's top, so its text sits as in the first column; the cursor
// ends below the tallest.
template <class DrawColumn>
void column_row(int columns, std::size_t count, DrawColumn draw) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float width =
        (available_width() - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float left = ImGui::GetCursorPosX();
    const float top = ImGui::GetCursorPosY();
    float bottom = top;
    for (std::size_t j = 0; j < count; ++j) {
        ImGui::SetCursorPos(ImVec2(left + static_cast<float>(j) * (width + spacing), top));
        ImGui::BeginGroup();
        draw(j, width);
        ImGui::EndGroup();
        bottom = std::max(bottom, ImGui::GetCursorPosY());
    }
    ImGui::SetCursorPos(ImVec2(left, bottom));
}

}  // namespace korvel::desktop
