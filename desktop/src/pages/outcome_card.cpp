/*
 * Draws the lower half of a capability page with ImGui, where widgets are laid out at the cursor
 * and answer input in the same frame. Presses on the compute row are only recorded in the caller's
 * flags, so nothing is recomputed while the page is still being drawn. The outcome and figure
 * sections walk the records they are given and put each row or figure in its own card. Widths are
 * measured inside that card, so the content follows whatever space the card leaves it.
 */
#include "pages/outcome_card.h"

#include <algorithm>

#include <imgui.h>

#include "fonts/window_fonts.h"
#include "pages/card.h"
#include "pages/page_layout.h"
#include "pages/page_texts.h"
#include "pages/page_widgets.h"
#include "pages/space_wrap.h"

namespace korvel::desktop {

namespace {

constexpr float OUTCOME_CAPTION_SIZE = 17.0F;
constexpr float ROW_NAME_SIZE = 17.0F;
constexpr float ROW_VALUE_SIZE = 19.0F;
constexpr float ROW_UNIT_SIZE = 16.0F;
constexpr float FIGURE_TITLE_SIZE = 15.0F;
constexpr float COPY_ROOM = 60.0F;  // kept free at the right of a value for "Copy"
const ImVec2 INSET_MARGIN(12.0F, 8.0F);
constexpr float INSET_RADIUS = 8.0F;

void small_text(std::string_view text, Rgba colour) {
    styled_text(text, FontFamily::Proportional, SMALL_SIZE, colour);
}

// Refers to the item submitted last, so it has to follow that item directly. Passing the text
// through "%s" prints a percent sign in it as it stands.
void tooltip(const char* text) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text);
}

}  // namespace

// The two flags are only ever set to true here; clearing them is up to the caller.
void draw_compute_row(bool busy, bool& compute_requested, bool& reset_requested, Rgba muted) {
    constexpr Rgba WHITE{255, 255, 255, 255};
    // One fill for the normal, hovered and pressed states keeps the button from changing colour
    // under the mouse. The four pushes are matched by PopStyleColor(4).
    ImGui::PushStyleColor(ImGuiCol_Button, to_float4(COMPUTE_FILL));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, to_float4(COMPUTE_FILL));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, to_float4(COMPUTE_FILL));
    ImGui::PushStyleColor(ImGuiCol_Text, to_float4(WHITE));
    bool clicked = false;
    {
        // The font is pushed before the label is measured, because CalcTextSize uses the current
        // font. A label 80 wide with padding 8 needs 96, so the minimum of 110 holds; one 100 wide
        // gets 116.
        ScopedFont bold(FontFamily::Bold, BUTTON_SIZE);
        ImGui::BeginDisabled(busy);
        ImVec2 text = ImGui::CalcTextSize("Compute");
        ImVec2 padding = ImGui::GetStyle().FramePadding;
        clicked = ImGui::Button("Compute", ImVec2(std::max(110.0F, text.x + 2 * padding.x),
                                                  std::max(30.0F, text.y + 2 * padding.y)));
        ImGui::EndDisabled();
    }
    ImGui::PopStyleColor(4);
    if (!busy) tooltip("Enter");
    if (clicked) compute_requested = true;

    ImGui::SameLine();
    {
        // This button stands outside the disabled block, so a reset can be asked for while a
        // computation is running.
        ScopedFont button(FontFamily::Proportional, BUTTON_SIZE);
        ImVec2 text = ImGui::CalcTextSize("Reset");
        ImVec2 padding = ImGui::GetStyle().FramePadding;
        if (ImGui::Button("Reset", ImVec2(std::max(80.0F, text.x + 2 * padding.x),
                                          std::max(30.0F, text.y + 2 * padding.y))))
            reset_requested = true;
    }
    tooltip("Back to the worked example");

    if (busy) {
        ImGui::SameLine();
        busy_spinner(muted);
    }
    const char* note = "Runs on this computer, offline.";
    {
        ScopedFont small(FontFamily::Proportional, SMALL_SIZE);
        // Measured in the small font it is drawn in. The note stays on the button row if it fits
        // there and otherwise starts a new line.
        wrap_next(ImGui::CalcTextSize(note).x);
        ImGui::AlignTextToFramePadding();
        coloured_text(note, muted);
    }
}

void draw_outcome(const ResultView& result, const Palette& palette) {
    styled_text(outcome_caption(result.outcome), FontFamily::Bold, OUTCOME_CAPTION_SIZE,
                result.solved ? palette.success : palette.failure);
    // An unsolved result ends with its message; rows, method, assumptions and duration belong to
    // solved results only.
    if (!result.solved) {
        wrapped_text(result.message);
        return;
    }
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        // Each row has a button labelled "Copy", and the row index keeps their ImGui identifiers
        // apart.
        ImGui::PushID(static_cast<int>(i));
        {
            Card frame(FrameStyle{INSET_MARGIN, INSET_RADIUS, palette.inset_fill, std::nullopt},
                       available_width());
            draw_result_row(result.rows[i], palette.text, palette.muted, palette.accent);
        }
        ImGui::PopID();
        gap(2.0F);
    }
    if (!result.method_line.empty()) small_text(result.method_line, palette.muted);
    if (!result.assumptions.empty()) small_text(assumptions_line(result.assumptions), palette.muted);
    small_text(computed_in_line(result.elapsed_ms), palette.muted);
}

void draw_result_row(const ResultRow& row, Rgba text, Rgba muted, Rgba accent) {
    // Taken before the wrap position is pushed: available_width() reads that position and would
    // afterwards come out COPY_ROOM shorter.
    const float available = available_width();
    const float left = ImGui::GetCursorPosX();
    // The group turns name, value and unit into one item, so that the tooltip covers all of them
    // and the button is placed beside the whole block.
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(left + std::max(available - COPY_ROOM, 1.0F));
    {
        ScopedFont mono(FontFamily::Monospace, ROW_NAME_SIZE);
        coloured_text(row.name, accent);
        // No spacing is added between the pieces, because " = " and the unit suffix bring their
        // own spaces.
        ImGui::SameLine(0.0F, 0.0F);
        coloured_text(" = ", muted);
    }
    ImGui::SameLine(0.0F, 0.0F);
    {
        ScopedFont bold(FontFamily::Bold, ROW_VALUE_SIZE);
        // Only the shown text is cut; the tooltip and the clipboard use exact_text.
        std::string shown = shown_value_text(row.value_text);
        ImGui::PushStyleColor(ImGuiCol_Text, to_float4(text));
        text_whole_at_spaces(shown);
        ImGui::PopStyleColor();
    }
    if (!row.unit.empty()) {
        ImGui::SameLine(0.0F, 0.0F);
        ScopedFont unit(FontFamily::Proportional, ROW_UNIT_SIZE);
        std::string suffix = unit_suffix(row);
        ImGui::PushStyleColor(ImGuiCol_Text, to_float4(text));
        text_at_spaces(suffix);
        ImGui::PopStyleColor();
    }
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    tooltip(row.exact_text.c_str());

    ImGui::SameLine();
    float copy_width = ImGui::CalcTextSize("Copy").x + 2.0F * ImGui::GetStyle().FramePadding.x;
    // Aligns the button with the right edge, but never moves it back over the text. With left 12,
    // available 400 and a button 45 wide it starts at 367, or further right if the text group
    // already reaches past that.
    ImGui::SetCursorPosX(std::max(left + available - copy_width, ImGui::GetCursorPosX()));
    draw_copy_digits(row);
}

void draw_copy_digits(const ResultRow& row) {
    if (ImGui::SmallButton("Copy")) ImGui::SetClipboardText(copy_text(row).c_str());
    tooltip("Copy every digit");
}

void draw_explanation(const std::string& explanation) {
    styled_text("What this means", FontFamily::Bold, OUTCOME_CAPTION_SIZE);
    wrapped_text(explanation);
}

void draw_figures_section(const CapabilityForm& page, const Palette& palette) {
    // The line about missing figures needs a solved result and no running computation. Otherwise
    // the section stays blank, since figures may simply not be there yet.
    if (page.figures.empty()) {
        if (page.result && page.result->solved && !page.busy)
            small_text("No figure is drawn for these inputs.", palette.muted);
        return;
    }
    section_label(palette.muted, "Figures for these inputs");
    const int per_row = figures_per_row(available_width());
    std::span<const ShownFigure> figures(page.figures);
    // per_row is 1 or 2, so the loop always advances. Five figures at two per row start rows at 0,
    // 2 and 4, and the last span is cut to 5 - 4 = 1.
    for (std::size_t first = 0; first < figures.size(); first += per_row) {
        ImGui::PushID(static_cast<int>(first));
        draw_figure_row(per_row, figures.subspan(first, std::min<std::size_t>(per_row, figures.size() - first)),
                        palette);
        ImGui::PopID();
        gap(8.0F);
    }
}

// The column count is passed apart from the number of figures because the last row may hold fewer
// figures than columns.
void draw_figure_row(int columns, std::span<const ShownFigure> figures, const Palette& palette) {
    column_row(columns, figures.size(), [&](std::size_t j, float width) {
        ImGui::PushID(static_cast<int>(j));
        {
            Card card(palette, width);
            draw_figure_card(figures[j], palette.muted, palette.failure);
        }
        ImGui::PopID();
    });
}

void draw_figure_card(const ShownFigure& shown, Rgba muted, Rgba failure) {
    const FigureImage& figure = shown.figure;
    styled_text(figure.title, FontFamily::Bold, FIGURE_TITLE_SIZE);
    // The texture is what gets drawn and the pixels give its proportions, so both are needed.
    // Title and caption appear either way.
    if (shown.texture == nullptr || figure.pixels == nullptr) {
        coloured_text("This figure could not be drawn.", failure);
    } else {
        float available = available_width();
        FigureSize size = figure_display_size(available, static_cast<float>(figure.pixels->width),
                                              static_cast<float>(figure.pixels->height));
        // Centres the image by putting half of the spare width on its left: 600 available and 480
        // drawn gives 60.
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max((available - size.width) * 0.5F, 0.0F));
        ImGui::Image(shown.texture->texture_id(), ImVec2(size.width, size.height));
    }
    if (!figure.caption.empty()) small_text(figure.caption, muted);
}

}  // namespace korvel::desktop
