#include "shell/frame_loop.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "fonts/window_fonts.h"
#include "operations/frame_keys.h"
#include "pages/about_window.h"
#include "pages/central_page.h"
#include "pages/side_panel.h"
#include "pages/top_bar.h"
#include "program/program_options.h"
#include "theme/palette.h"
#include "theme/theme.h"

namespace korvel::desktop {

namespace {

constexpr ImGuiWindowFlags PANEL_FLAGS =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;

// A panel's frame: its fill, a 1-point stroke and square corners.
class PanelStyle {
  public:
    PanelStyle(Rgba fill, Rgba stroke, ImVec2 margin, float stroke_width) {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::ColorConvertU32ToFloat4(packed(fill)));
        ImGui::PushStyleColor(ImGuiCol_Border, ImGui::ColorConvertU32ToFloat4(packed(stroke)));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, margin);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, stroke_width);
    }
    ~PanelStyle() {
        ImGui::PopStyleVar(3);
        ImGui::PopStyleColor(2);
    }
};

float draw_top_panel(DesktopApp& app, const Palette& palette) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 margin(14.0F, 9.0F);
    const float row = std::max(ImGui::GetFrameHeight(), toolkit_size(19.0F));
    const float height = row + 2.0F * margin.y;
    PanelStyle style(palette.panel_fill, palette.border, margin, 1.0F);
    ImGui::SetNextWindowPos(ImVec2(0.0F, 0.0F));
    ImGui::SetNextWindowSize(ImVec2(display.x, height));
    ImGui::Begin("top-panel", nullptr,
                 PANEL_FLAGS | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar);
    draw_top_bar(app, palette.accent);
    ImGui::End();
    return height;
}

float draw_side(DesktopApp& app, const Palette& palette, float top) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float height = std::max(display.y - top, 1.0F);
    const float widest = std::max(std::min(SIDE_PANEL_MAX, display.x), 1.0F);
    PanelStyle style(palette.panel_fill, palette.border, ImVec2(12.0F, 12.0F), 1.0F);
    ImGui::SetNextWindowPos(ImVec2(0.0F, top));
    ImGui::SetNextWindowSize(ImVec2(SIDE_PANEL_WIDTH, height), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints(ImVec2(std::min(SIDE_PANEL_MIN, widest), height),
                                        ImVec2(widest, height));
    ImGui::Begin("side-panel", nullptr, PANEL_FLAGS | ImGuiWindowFlags_NoScrollbar);
    const float width = ImGui::GetWindowWidth();
    draw_side_panel(app, palette);
    ImGui::End();
    return width;
}

void draw_central_panel(DesktopApp& app, const Palette& palette, ImVec2 at) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    PanelStyle style(palette.page_fill, palette.page_fill, ImVec2(20.0F, 14.0F), 0.0F);
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize(
        ImVec2(std::max(display.x - at.x, 1.0F), std::max(display.y - at.y, 1.0F)));
    if (app.scroll_to_top) {
        // Before the window begins, so a page opened from the side panel is
        // drawn from its top in this same frame.
        ImGui::SetNextWindowScroll(ImVec2(-1.0F, 0.0F));
        app.scroll_to_top = false;
    }
    ImGui::Begin("central-panel", nullptr, PANEL_FLAGS | ImGuiWindowFlags_NoResize);
    layout_central_column(app, palette);
    ImGui::End();
}

void draw_about(DesktopApp& app, const Palette& palette) {
    bool open = app.about_open;
    if (open) {
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        ImGui::SetNextWindowPos(ImVec2(display.x * 0.5F, display.y * 0.5F), ImGuiCond_Always,
                                ImVec2(0.5F, 0.5F));
        std::string title = about_title() + "###about";
        // The title bar takes the font current at Begin; the font is popped
        // only after End, on the window it was pushed on.
        ScopedFont heading(FontFamily::Bold, HEADING_SIZE);
        const float width = about_width(ImGui::CalcTextSize(title.c_str(), nullptr, true).x);
        ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0.0F), ImVec2(width, FLT_MAX));
        if (ImGui::Begin(title.c_str(), &open,
                         ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoScrollbar)) {
            ScopedFont body(FontFamily::Proportional, BODY_SIZE);
            ImGui::PushTextWrapPos(0.0F);
            draw_about_window(palette.muted, palette.accent);
            ImGui::PopTextWrapPos();
        }
        ImGui::End();
    }
    app.about_open = open;
}

}  // namespace

float about_width(float title_width) {
    // The title bar cannot wrap: its text runs from one frame padding in to
    // the close button (as wide as the font is high), which keeps a frame
    // padding and the inner spacing from it and from the window's edge.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float bar = title_width + 3.0F * style.FramePadding.x + ImGui::GetFontSize() +
                      style.ItemInnerSpacing.x;
    return std::max(ABOUT_WIDTH, std::ceil(bar));
}

std::string about_title() {
    return fmt::format("About {}", window_title());
}

void update(DesktopApp& app, const FigureUploader& upload) {
    drain_results(app, upload);
    // The style follows the theme from each frame's start: a switch made
    // mid-frame, under pushed colours, has those colours' light or dark
    // values put back by their pops.
    apply_theme(app.dark);
    const Palette palette = choose_palette(app.dark);
    // The focus as the previous frame left it: no widget has run yet.
    handle_shortcuts(app, frame_keys(), ImGui::IsAnyItemActive());
    const float top = draw_top_panel(app, palette);
    const float side = draw_side(app, palette, top);
    draw_central_panel(app, palette, ImVec2(side, top));
    draw_about(app, palette);
}

}  // namespace korvel::desktop
