/*
 * Connects the typesetter to the toolkit in two stages. During layout ImGuiMathFonts measures each
 * text and returns a galley that keeps text, family, size and colour; during painting
 * ImGuiMathPainter looks the font up again from those values and draws. Both stages must choose
 * from the same atlas, or the painted glyphs no longer match the measured widths.
 */
#include "math/imgui_math.h"

#include <imgui.h>

#include <cfloat>
#include <string>
#include <vector>

#include "fonts/install_fonts.h"

namespace korvel::desktop {

namespace {

ImU32 to_imgui(MathColor c) {
    return IM_COL32(c.r, c.g, c.b, c.a);
}

ImVec2 to_imgui(MathPoint p) {
    return {p.x, p.y};
}

}  // namespace

std::shared_ptr<const MathGalley> ImGuiMathFonts::lay_out(std::string_view text,
                                                          std::string_view family, float size,
                                                          MathColor color) const {
    auto galley = std::make_shared<MathGalley>();
    // Copied, because the galley is kept in the box after the caller's views may be gone.
    galley->text = std::string(text);
    galley->family = std::string(family);
    galley->size = size;
    galley->color = color;
    const FontChoice choice = choose_font(atlas_, family, size);
    // Without a font or text the galley keeps zero width and no baseline, which tells the layout
    // that there is no glyph.
    if (choice.font == nullptr || text.empty()) return galley;
    // FLT_MAX and a wrap width of 0 turn off clipping and wrapping, so this is the full width of
    // the text.
    galley->width = choice.font
                        ->CalcTextSizeA(choice.pixel_size, FLT_MAX, 0.0F, text.data(),
                                        text.data() + text.size())
                        .x;
    galley->baseline = family_ascent(family, size);
    return galley;
}

ImGuiMathPainter::ImGuiMathPainter(ImDrawList& list, const ImFontAtlas& atlas, MathPoint clip_min,
                                   MathPoint clip_max)
    : list_(list), atlas_(atlas) {
    // Paired with the pop in the destructor: the list must outlive the painter, and clip
    // rectangles pushed meanwhile must be popped before it ends.
    list_.PushClipRect(to_imgui(clip_min), to_imgui(clip_max), true);
}

ImGuiMathPainter::~ImGuiMathPainter() {
    list_.PopClipRect();
}

void ImGuiMathPainter::text(const MathGalley& galley, MathPoint pos, MathColor /*fallback*/) {
    const FontChoice choice = choose_font(atlas_, galley.family, galley.size);
    if (choice.font == nullptr || choice.font->FontSize <= 0 || galley.text.empty()) return;
    // The toolkit puts the baseline at the baked font's whole-pixel ascent,
    // scaled; the layout put it at the face's exact ascent. Move the text so
    // that its glyphs sit on the layout's baseline.
    const float drawn_ascent = choice.font->Ascent * choice.pixel_size / choice.font->FontSize;
    // With an exact ascent of 19.2 and a drawn one of 19.6, the text moves up by 0.4.
    const float y = pos.y + family_ascent(galley.family, galley.size) - drawn_ascent;
    list_.AddText(choice.font, choice.pixel_size, ImVec2(pos.x, y), to_imgui(galley.color),
                  galley.text.data(), galley.text.data() + galley.text.size());
}

void ImGuiMathPainter::rect(MathPoint min, MathPoint max, MathColor color) {
    list_.AddRectFilled(to_imgui(min), to_imgui(max), to_imgui(color));
}

void ImGuiMathPainter::polyline(std::span<const MathPoint> points, float stroke_width,
                                MathColor color) {
    std::vector<ImVec2> path;
    path.reserve(points.size());
    for (MathPoint p : points)
        path.push_back(to_imgui(p));
    list_.AddPolyline(path.data(), static_cast<int>(path.size()), to_imgui(color), ImDrawFlags_None,
                      stroke_width);
}

void ImGuiMathPainter::dot(MathPoint center, float radius, MathColor color) {
    list_.AddCircleFilled(to_imgui(center), radius, to_imgui(color));
}

void ImGuiMathPainter::ring(MathPoint center, float radius, float stroke_width, MathColor color) {
    // Zero segments lets the toolkit choose the count from the radius.
    list_.AddCircle(to_imgui(center), radius, to_imgui(color), 0, stroke_width);
}

}  // namespace korvel::desktop
