/*
 * Supplies the small drawing helpers the pages share: styled text, links, wrapping buttons, field
 * outlines and a spinner. They work on ImGui's current window, font, cursor and last item, so what
 * they do depends on what the caller has pushed or submitted just before. The text helpers build
 * on each other, one setting the font and the next the colour, and end in the same wrapping call.
 * available_width() is the common measure of the room left on a line.
 */
#include "pages/page_widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <imgui_internal.h>

#include "pages/space_wrap.h"
#include "unicode/case_mapping.h"

namespace korvel::desktop {

ImVec4 to_float4(Rgba colour) {
    return ImGui::ColorConvertU32ToFloat4(packed(colour));
}

namespace {

// Wraps at the wrap position the card or column set.
void wrapped(std::string_view text) {
    text_at_spaces(text);
}

}  // namespace

void coloured_text(std::string_view text, Rgba colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, to_float4(colour));
    wrapped(text);
    ImGui::PopStyleColor();
}

void styled_text(std::string_view text, FontFamily family, float size) {
    ScopedFont font(family, size);
    wrapped(text);
}

void styled_text(std::string_view text, FontFamily family, float size, Rgba colour) {
    ScopedFont font(family, size);
    coloured_text(text, colour);
}

void section_label(Rgba colour, std::string_view text) {
    styled_text(ko::unicode::to_upper(text), FontFamily::Bold, SECTION_LABEL_SIZE, colour);
}

void wrap_next(float width) {
    // Goes back to the end of the previous item first, so that available_width() measures what is
    // left on that line. If the next item is too wide for it, NewLine moves on.
    ImGui::SameLine();
    if (available_width() < width) ImGui::NewLine();
}

namespace {

// The longest start of the text that fits `width` with "…" after it, cut
// after any character or only before a space.
std::string fitted(std::string_view text, float width, bool only_at_spaces) {
    constexpr std::string_view ELLIPSIS = "\u2026";
    auto width_of = [](std::string_view t) {
        return ImGui::CalcTextSize(t.data(), t.data() + t.size()).x;
    };
    if (width_of(text) <= width) return std::string(text);
    // The result if not even the first candidate fits, so the ellipsis may come back alone, even
    // when it is wider than the width.
    std::string fitted(ELLIPSIS);
    const char* s = text.data();
    const char* const end = s + text.size();
    while (s < end) {
        const char* next = next_character(s, end);
        s = next;
        // In this mode a cut is tried only before a space or at the end: "heat flow rate" yields
        // "heat…" and then "heat flow…".
        if (only_at_spaces && next < end && *next != ' ') continue;
        // Spaces at the end are dropped so that the ellipsis directly follows the last word.
        std::string longer(text.data(), next);
        while (!longer.empty() && longer.back() == ' ') longer.pop_back();
        longer += ELLIPSIS;
        // The first candidate that is too wide ends the search, and the one before it stays as the
        // result.
        if (width_of(longer) > width) break;
        fitted = std::move(longer);
    }
    return fitted;
}

}  // namespace

std::string fitted_with_ellipsis(std::string_view text, float width) {
    return fitted(text, width, false);
}

std::string fitted_at_a_space(std::string_view text, float width) {
    return fitted(text, width, true);
}

// Reads the state and rectangle of the last item, so it must directly follow its field. With open
// set the field counts as active even when the item itself is not.
void outline_field(const WidgetOutlines& outlines, bool open) {
    const bool active = open || ImGui::IsItemActive();
    const bool hovered = ImGui::IsItemHovered();
    const Rgba colour = active ? outlines.active : hovered ? outlines.hovered : outlines.inactive;
    // An active or hovered outline moves out by one point on each side, and its corner radius
    // grows by the same amount to keep the corners parallel.
    const float grow = active || hovered ? 1.0F : 0.0F;
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - grow, min.y - grow),
                                        ImVec2(max.x + grow, max.y + grow), packed(colour),
                                        ImGui::GetStyle().FrameRounding + grow, 0, 1.0F);
}

bool link_text(std::string_view text) {
    // Takes its colour from the style's check mark, so callers need not pass a palette.
    ImVec4 accent = ImGui::GetStyleColorVec4(ImGuiCol_CheckMark);
    ImGui::PushStyleColor(ImGuiCol_Text, accent);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    bool hovered = ImGui::IsItemHovered();
    if (hovered) {
        ImVec2 min = ImGui::GetItemRectMin();
        ImVec2 max = ImGui::GetItemRectMax();
        ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), max, ImGui::GetColorU32(accent));
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    // Text is no button in ImGui, so the click is put together from hover and mouse state. It
    // fires on the press, not on the release.
    return hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
}

// All these buttons share one identifier, so a caller drawing several in a window must push a
// different ID around each.
bool wrapping_button(std::string_view label) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 padding = style.FramePadding;
    // Held to at least 1 because ImGui treats a wrap width of 0 as no wrapping.
    const float wrap = std::max(1.0F, available_width() - 2.0F * padding.x);
    const std::string shown = break_at_spaces(label, wrap, *ImGui::GetFont(), ImGui::GetFontSize());
    const char* begin = shown.data();
    const char* end = begin + shown.size();
    // Measured with the same broken text and wrap width as the drawing below, so the frame fits
    // the label.
    const ImVec2 text = ImGui::CalcTextSize(begin, end, false, wrap);
    // Read before the button is submitted, since that moves the cursor.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size(text.x + 2.0F * padding.x, text.y + 2.0F * padding.y);
    // The label is drawn here, not by the toolkit, which would read "##" in
    // it as the start of an identifier.
    const bool clicked = ImGui::InvisibleButton("##wrapping_button", size);
    const bool hovered = ImGui::IsItemHovered();
    // The fill depends on hover and press, which are known only once the invisible button exists;
    // that is why the frame is painted after it.
    const ImGuiCol fill = hovered && ImGui::IsItemActive() ? ImGuiCol_ButtonActive
                          : hovered                        ? ImGuiCol_ButtonHovered
                                                           : ImGuiCol_Button;
    const ImVec2 far(at.x + size.x, at.y + size.y);
    ImGui::RenderFrame(at, far, ImGui::GetColorU32(fill), true, style.FrameRounding);
    // A null font and size 0 stand for the current font and its size, the ones used for breaking
    // the label.
    ImGui::GetWindowDrawList()->AddText(nullptr, 0.0F, ImVec2(at.x + padding.x, at.y + padding.y),
                                        ImGui::GetColorU32(ImGuiCol_Text), begin, end, wrap);
    return clicked;
}

void busy_spinner(Rgba colour) {
    float side = ImGui::GetFrameHeight();
    ImVec2 at = ImGui::GetCursorScreenPos();
    // Drawing into the list does not move the cursor, so this item reserves the square for the
    // layout.
    ImGui::Dummy(ImVec2(side, side));
    float radius = side * 0.35F;
    ImVec2 centre(at.x + side * 0.5F, at.y + side * 0.5F);
    // The angle comes from the clock alone, so no state is kept between frames. At 6 radians per
    // second a turn takes about 1.05 seconds.
    float start = static_cast<float>(ImGui::GetTime()) * 6.0F;
    constexpr int SEGMENTS = 24;
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->PathClear();
    // Running up to and including SEGMENTS gives the 25 points that 24 segments need. They span
    // 1.5 pi, three quarters of a circle, and the open quarter makes the turning visible.
    for (int i = 0; i <= SEGMENTS; ++i) {
        float angle = start + static_cast<float>(i) / SEGMENTS * 1.5F * std::numbers::pi_v<float>;
        list->PathLineTo(ImVec2(centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius));
    }
    list->PathStroke(packed(colour), 0, side * 0.1F);
}

float available_width() {
    const ImGuiWindow* window = ImGui::GetCurrentWindowRead();
    float wrap = window->DC.TextWrapPos;
    // Wrap position and cursor are both measured from the window's left side: a wrap at 300 with
    // the cursor at 120 leaves 180. The result is negative once the cursor is past the wrap
    // position, so callers that need a positive width clamp it.
    if (wrap > 0.0F) return wrap - ImGui::GetCursorPosX();
    return ImGui::GetContentRegionAvail().x;
}

void gap(float points) {
    ImGui::Dummy(ImVec2(0.0F, points));
}

}  // namespace korvel::desktop
