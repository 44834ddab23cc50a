/*
 * Lays out the top row in one pass per frame: wordmark, question box and "Ask" from the left, then
 * the theme and "About" buttons at places counted back from the right edge. The row's top, height
 * and right edge are taken before anything is drawn, and each item is centred against them. Clicks
 * act at once on the shared app state, while Enter and "Ask" meet in one flag that submits the
 * question.
 */
#include "pages/top_bar.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fonts/window_fonts.h"
#include "operations/compute_workers.h"
#include "operations/frame_keys.h"
#include "operations/question_flow.h"
#include "pages/page_widgets.h"
#include "theme/theme.h"
#include "unicode/trim.h"

namespace korvel::desktop {

namespace {

constexpr float WORDMARK_SIZE = 19.0F;

// Moves the cursor down so an item `height` tall sits in the middle of the row.
void centre_in_row(float row_top, float row_height, float height) {
    // A 20 point item in a 30 point row moves down by 5; one taller than the row stays at its top.
    ImGui::SetCursorPosY(row_top + std::max((row_height - height) * 0.5F, 0.0F));
}

// The width the toolkit gives a standard button under the current frame padding, needed before the
// button is drawn.
float button_width(const char* label) {
    return ImGui::CalcTextSize(label).x + 2.0F * ImGui::GetStyle().FramePadding.x;
}

void draw_wordmark(DesktopApp& app, Rgba accent, float row_top, float row_height) {
    ScopedFont font(FontFamily::Bold, WORDMARK_SIZE);
    centre_in_row(row_top, row_height, ImGui::GetTextLineHeight());
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(packed(accent)));
    ImGui::TextUnformatted("KORVEL");
    ImGui::PopStyleColor();
    // Hover and click refer to the last item, so both tests must directly follow the text.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Home");
    if (ImGui::IsItemClicked(ImGuiMouseButton_Left)) go_home(app);
}

void draw_about_and_theme_buttons(DesktopApp& app, float row_right, float row_top,
                                  float row_height) {
    // Read once, so the width and the button use the same label even in the frame where a click
    // flips the theme.
    const char* theme_label = theme_switch_label(app.dark);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float about_x = row_right - button_width("About");
    const float theme_x = about_x - spacing - button_width(theme_label);
    const float frame = ImGui::GetFrameHeight();

    ImGui::SameLine(theme_x);
    centre_in_row(row_top, row_height, frame);
    if (ImGui::Button(theme_label)) switch_theme(app);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Switch theme");
    ImGui::SameLine(about_x);
    centre_in_row(row_top, row_height, frame);
    if (ImGui::Button("About")) app.about_open = true;
}

}  // namespace

// A width of 600 gives 410, then 340; a width of 300 gives 110, raised to 160, then 90, which is
// the smallest result.
float question_box_width(float row_width) {
    float w = row_width - 190.0F;
    if (!(w >= 160.0F)) w = 160.0F;  // also when the subtraction gives no number
    return w - 70.0F;
}

const char* theme_switch_label(bool dark) {
    return dark ? "☀ Light" : "☾ Dark";
}

void switch_theme(DesktopApp& app) {
    app.dark = !app.dark;
    // Takes the flag already flipped above, so the order matters.
    apply_theme(app.dark);
    start_rerender(app);
}

void go_home(DesktopApp& app) {
    app.view = HomeView{};
    app.last_reading.reset();
}

void draw_top_bar(DesktopApp& app, Rgba accent) {
    const float row_top = ImGui::GetCursorPosY();
    const float row_height = std::max(ImGui::GetFrameHeight(), toolkit_size(WORDMARK_SIZE));
    // Must be read while the cursor is still at the row's start, since each item drawn moves it.
    const float row_right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;

    draw_wordmark(app, accent, row_top, row_height);
    ImGui::SameLine(0.0F, 10.0F);
    const float frame = ImGui::GetFrameHeight();
    centre_in_row(row_top, row_height, frame);
    // The wordmark is already drawn, so this is the width left beside it.
    const float box_width = question_box_width(ImGui::GetContentRegionAvail().x);
    ImGui::SetNextItemWidth(box_width);
    constexpr float BOX_PADDING = 8.0F;
    // The hint is fitted below to the box less this padding on both sides, so the two must use the
    // same value.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(BOX_PADDING, ImGui::GetStyle().FramePadding.y));
    // A hint too long for the box ends at a space, never inside its numbers.
    const std::string hint = fitted_at_a_space(QUESTION_HINT, box_width - 2.0F * BOX_PADDING);
    ImGui::InputTextWithHint("##question", hint.c_str(), &app.question_text);
    ImGui::PopStyleVar();
    outline_field(widget_outlines(app.dark));
    // A single-line field ends editing on Enter: that is the usual submit.
    bool submit = ImGui::IsItemDeactivated() && frame_keys().enter > 0;

    ImGui::SameLine();
    // SameLine puts the cursor back at the line's own height, so each item is centred anew.
    centre_in_row(row_top, row_height, frame);
    // Blank text disables only the button; Enter in the box still sets `submit`.
    ImGui::BeginDisabled(ko::unicode::trim_white_space(app.question_text).empty());
    if (ImGui::Button("Ask")) submit = true;
    ImGui::EndDisabled();
    if (submit) submit_question(app);

    draw_about_and_theme_buttons(app, row_right, row_top, row_height);
}

}  // namespace korvel::desktop
