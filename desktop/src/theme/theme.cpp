/*
 * Turns the palette and a second table of widget state colours into a complete toolkit style.
 * theme_style starts from the toolkit's default style, sets colours, roundings and borders, and
 * leaves the font-dependent padding to set_text_styles; apply_theme then assigns the result over
 * the current style in one go. No state is kept here, so switching the theme means building the
 * style again from `dark` and the font height.
 */
#include "theme/theme.h"

#include <algorithm>

#include "fonts/window_fonts.h"
#include "theme/palette.h"

namespace korvel::desktop {

namespace {

// The toolkit takes channels as floats from 0 to 1, so a byte of 255 becomes 1.0; alpha stays
// straight, not premultiplied.
ImVec4 colour(Rgba c) {
    return ImVec4(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F);
}

// Alpha comes apart from the colour: hex(0x000000, 96) is black at 96/255, about 0.38.
ImVec4 hex(unsigned rrggbb, unsigned alpha = 255) {
    return colour(Rgba{static_cast<std::uint8_t>(rrggbb >> 16),
                       static_cast<std::uint8_t>(rrggbb >> 8), static_cast<std::uint8_t>(rrggbb),
                       static_cast<std::uint8_t>(alpha)});
}

// Fills, outlines and texts of the widget states; everything else comes from the palette.
struct ThemeVisuals {
    unsigned label_fill, inactive_fill, hovered_fill, active_fill, open_fill;
    unsigned open_outline;
    unsigned window_outline, code_fill, warning, cursor;
    unsigned shadow_alpha;
    // The selection fill is the accent at this opacity; the toolkit blends
    // straight alpha, so the premultiplied fill (115,41,66,115) dark and
    // (56,12,28,64) light is the accent at alpha 115 and 64.
    unsigned selection_alpha;
};

// Filled by position, and the fields share one type, so a swapped pair would still compile; a new
// field needs its value at the same place in both tables.
constexpr ThemeVisuals DARK_VISUALS{0x1b1b1b, 0x3c3c3c, 0x464646, 0x373737, 0x2d2d2d,
                                    0x3c3c3c, 0x3c3c3c, 0x404040, 0xff8f00, 0xc0deff,
                                    96,       115};
constexpr ThemeVisuals LIGHT_VISUALS{0xf8f8f8, 0xe6e6e6, 0xdcdcdc, 0xa5a5a5, 0xdcdcdc,
                                     0xa0a0a0, 0xbebebe, 0xe6e6e6, 0xff6400, 0x00537d,
                                     25,       64};

void set_colours(ImGuiStyle& style, bool dark) {
    const Palette p = choose_palette(dark);
    const ThemeVisuals& v = dark ? DARK_VISUALS : LIGHT_VISUALS;
    const WidgetOutlines outlines = widget_outlines(dark);
    ImVec4* c = style.Colors;
    // The accent starts opaque and only its alpha is replaced: 115/255, about 0.45, in dark and
    // 64/255, about 0.25, in light.
    ImVec4 selection = colour(p.accent);
    selection.w = v.selection_alpha / 255.0F;
    ImVec4 clear(0, 0, 0, 0);

    c[ImGuiCol_Text] = colour(p.text);
    c[ImGuiCol_TextDisabled] = colour(p.muted);
    c[ImGuiCol_WindowBg] = colour(p.card_fill);
    // Child regions paint no background, so the fill behind them shows through.
    c[ImGuiCol_ChildBg] = clear;
    c[ImGuiCol_PopupBg] = colour(p.card_fill);
    c[ImGuiCol_Border] = hex(v.window_outline);
    c[ImGuiCol_BorderShadow] = hex(0x000000, v.shadow_alpha);
    // One fill for idle, hovered and active frames: the fill alone does not tell these states
    // apart.
    c[ImGuiCol_FrameBg] = colour(p.inset_fill);
    c[ImGuiCol_FrameBgHovered] = colour(p.inset_fill);
    c[ImGuiCol_FrameBgActive] = colour(p.inset_fill);
    c[ImGuiCol_TitleBg] = colour(p.panel_fill);
    c[ImGuiCol_TitleBgActive] = colour(p.panel_fill);
    c[ImGuiCol_TitleBgCollapsed] = colour(p.panel_fill);
    c[ImGuiCol_MenuBarBg] = colour(p.panel_fill);
    c[ImGuiCol_ScrollbarBg] = clear;
    c[ImGuiCol_ScrollbarGrab] = hex(v.inactive_fill);
    c[ImGuiCol_ScrollbarGrabHovered] = hex(v.hovered_fill);
    c[ImGuiCol_ScrollbarGrabActive] = hex(v.active_fill);
    c[ImGuiCol_CheckMark] = colour(p.accent);
    c[ImGuiCol_SliderGrab] = colour(p.accent);
    c[ImGuiCol_SliderGrabActive] = colour(p.accent);
    c[ImGuiCol_Button] = hex(v.inactive_fill);
    c[ImGuiCol_ButtonHovered] = hex(v.hovered_fill);
    c[ImGuiCol_ButtonActive] = hex(v.active_fill);
    // A selected row shows the translucent accent, but hovering or pressing it replaces that with
    // an opaque state fill.
    c[ImGuiCol_Header] = selection;
    c[ImGuiCol_HeaderHovered] = hex(v.hovered_fill);
    c[ImGuiCol_HeaderActive] = hex(v.active_fill);
    c[ImGuiCol_Separator] = colour(p.border);
    c[ImGuiCol_SeparatorHovered] = colour(p.accent);
    c[ImGuiCol_SeparatorActive] = colour(p.accent);
    c[ImGuiCol_ResizeGrip] = clear;
    c[ImGuiCol_ResizeGripHovered] = colour(outlines.hovered);
    c[ImGuiCol_ResizeGripActive] = colour(outlines.active);
    c[ImGuiCol_Tab] = hex(v.inactive_fill);
    c[ImGuiCol_TabHovered] = hex(v.hovered_fill);
    c[ImGuiCol_TabActive] = hex(v.active_fill);
    c[ImGuiCol_TabUnfocused] = hex(v.label_fill);
    c[ImGuiCol_TabUnfocusedActive] = hex(v.open_fill);
    c[ImGuiCol_PlotLines] = colour(p.accent);
    c[ImGuiCol_PlotLinesHovered] = colour(p.accent);
    c[ImGuiCol_PlotHistogram] = colour(p.accent);
    c[ImGuiCol_PlotHistogramHovered] = colour(p.accent);
    c[ImGuiCol_TableHeaderBg] = hex(v.code_fill);
    c[ImGuiCol_TableBorderStrong] = colour(p.border);
    c[ImGuiCol_TableBorderLight] = colour(p.border);
    c[ImGuiCol_TableRowBg] = clear;
    c[ImGuiCol_TableRowBgAlt] = clear;  // no striped rows
    c[ImGuiCol_TextSelectedBg] = selection;
    c[ImGuiCol_DragDropTarget] = colour(p.accent);
    c[ImGuiCol_NavHighlight] = colour(p.accent);
    c[ImGuiCol_NavWindowingHighlight] = colour(p.accent);
    c[ImGuiCol_NavWindowingDimBg] = hex(0x000000, v.shadow_alpha);
    c[ImGuiCol_ModalWindowDimBg] = hex(0x000000, v.shadow_alpha);
}

}  // namespace

void set_text_styles(ImGuiStyle& style, float font_height) {
    style.ItemSpacing = ImVec2(8.0F, 7.0F);
    // Interactive widgets are at least 26 points high, however small the font.
    style.FramePadding = ImVec2(10.0F, std::max(5.0F, (MIN_WIDGET_HEIGHT - font_height) * 0.5F));
}

ImGuiStyle theme_style(bool dark, float font_height) {
    // A fresh style, so nothing of the previous theme survives; fields not set below keep the
    // toolkit's defaults.
    ImGuiStyle style;
    set_colours(style, dark);
    style.WindowRounding = 10.0F;
    style.ChildRounding = 10.0F;
    style.PopupRounding = 6.0F;
    style.FrameRounding = 6.0F;
    style.GrabRounding = 6.0F;
    style.ScrollbarRounding = 6.0F;
    style.TabRounding = 6.0F;
    style.WindowBorderSize = 1.0F;
    style.PopupBorderSize = 1.0F;
    style.FrameBorderSize = 0.0F;
    style.ChildBorderSize = 1.0F;
    style.WindowTitleAlign = ImVec2(0.0F, 0.5F);
    set_text_styles(style, font_height);
    return style;
}

void apply_theme(bool dark) {
    // Replaces the whole current style, so a setting changed on it elsewhere is lost; a toolkit
    // context must exist first.
    ImGui::GetStyle() = theme_style(dark, body_font_height());
}

}  // namespace korvel::desktop
