/*
 * Draws the heading block of a capability and shows each condition either as typeset math or as
 * words. A condition travels with the tree at the same position, and a null tree is the signal to
 * fall back to text. Typesetting has two stages: layout gives a box with a width, height and
 * depth, if need be a second time at a smaller size, and the box is then painted on the window's
 * draw list. A section whose data is empty is left out together with its gap.
 */
#include "pages/capability_header.h"

#include <algorithm>

#include <imgui.h>

#include "fonts/window_fonts.h"
#include "json/writer.h"
#include "math/draw_math.h"
#include "math/imgui_math.h"
#include "math/math_layout.h"
#include "math/math_node.h"
#include "math/math_paint.h"
#include "pages/card.h"
#include "pages/page_texts.h"
#include "pages/page_widgets.h"
#include "pages/space_wrap.h"

namespace korvel::desktop {

namespace {

constexpr float NAME_SIZE = 24.0F;
constexpr float CONDITION_SIZE = 15.5F;
constexpr float CONDITION_MIN_SIZE = 11.625F;  // three quarters of 15.5
const ImVec2 FORMULA_MARGIN(14.0F, 10.0F);
constexpr float FORMULA_RADIUS = 8.0F;

MathColor math_color(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

// Null when cond_math is shorter than the conditions, when the entry is absent or JSON null, or
// when validation reports a problem. The pointer leads into `cap`, so it is good only while `cap`
// is unchanged.
const ko::json::Value* condition_tree(const CapData& cap, std::size_t i) {
    if (i >= cap.cond_math.size() || !cap.cond_math[i] || cap.cond_math[i]->is_null()) return nullptr;
    if (validate_math_node(*cap.cond_math[i])) return nullptr;
    return &*cap.cond_math[i];
}

// The tree at 15.5 points, shrunk to fit the column down to 11.625, clipped
// 2 points beyond the column when it is still wider.
void draw_condition_tree(Rgba text, const ko::json::Value& tree) {
    const float avail = std::max(available_width(), 80.0F);
    ImGuiMathFonts fonts(*ImGui::GetIO().Fonts);
    MathContext context{fonts, math_color(text), math_color(text)};
    MathBox box = layout_math(context, tree, {CONDITION_SIZE, CONDITION_SIZE, false});
    // With 320 points to fill, a box 400 wide is laid out again at 15.5 * 320 / 400 = 12.4. One
    // 640 wide would need 7.75, so it stops at 11.625 and the clip below cuts the rest.
    if (box.width > avail) {
        float size = std::max(CONDITION_SIZE * avail / box.width, CONDITION_MIN_SIZE);
        box = layout_math(context, tree, {size, size, false});
    }
    ImVec2 at = ImGui::GetCursorScreenPos();
    ImVec2 size(std::min(box.width, avail), box.height + box.depth + 2.0F);
    // The room is taken before the visibility test, so a condition scrolled out of view still
    // counts in the page's height and the scroll range stays steady.
    ImGui::Dummy(size);
    if (!ImGui::IsItemVisible()) return;
    ImDrawList* list = ImGui::GetWindowDrawList();
    ImVec4 clip = list->_ClipRectStack.back();
    // The 2 points of slack are cut to the window's own clip rectangle, so the math can't paint
    // outside the scroll area.
    MathPoint clip_min{std::max(clip.x, at.x - 2.0F), std::max(clip.y, at.y - 2.0F)};
    MathPoint clip_max{std::min(clip.z, at.x + size.x + 2.0F), std::min(clip.w, at.y + size.y + 2.0F)};
    ImGuiMathPainter painter(*list, *ImGui::GetIO().Fonts, clip_min, clip_max);
    // The paint position is the baseline. With height 12 and depth 4 the item is 18 tall and the
    // baseline lies 13 below its top, which leaves 1 point free at each edge.
    paint_math_box(painter, box.shapes, math_color(text), {at.x, at.y + 1.0F + box.height});
}

// The formula on the inset fill, in a frame of its own inside the header card.
void formula_frame(const CapData& cap, const Palette& palette) {
    // The frame has to live until the math is drawn: its destructor measures the contents and puts
    // the fill under them. The math gets the width less both margins, 472 of 500 points.
    Card frame(FrameStyle{FORMULA_MARGIN, FORMULA_RADIUS, palette.inset_fill, palette.border},
               available_width());
    draw_math(cap, math_color(palette.text), frame.inner_width());
}

}  // namespace

std::string condition_text(const ko::json::Value& condition) {
    if (const std::string* text = condition.as_string()) return *text;
    return ko::json::write_compact(condition);
}

void draw_condition_line(Rgba text, Rgba accent, const ko::json::Value* tree, const ko::json::Value& condition) {
    ImGui::PushStyleColor(ImGuiCol_Text, to_float4(accent));
    ImGui::TextUnformatted("\u2022");
    ImGui::PopStyleColor();
    ImGui::SameLine();
    if (tree != nullptr)
        draw_condition_tree(text, *tree);
    else
        coloured_text(condition_text(condition), text);
}

void draw_capability_header(std::string_view model_id, const CapData* cap, std::string_view name,
                            std::string_view topic, const Palette& palette) {
    styled_text(kicker_text(model_id, topic), FontFamily::Bold, SECTION_LABEL_SIZE, palette.muted);
    styled_text(name, FontFamily::Bold, NAME_SIZE);
    // Without capability data the header ends after the kicker and the name.
    if (cap == nullptr) return;
    if (!cap->eq.empty() || cap->math) {
        gap(4.0F);
        formula_frame(*cap, palette);
    }
    if (!cap->purpose.empty()) {
        gap(4.0F);
        wrapped_text(cap->purpose);
    }
    if (!cap->conditions.empty()) {
        gap(4.0F);
        section_label(palette.muted, "Holds when");
        for (std::size_t i = 0; i < cap->conditions.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            draw_condition_line(palette.text, palette.accent, condition_tree(*cap, i), cap->conditions[i]);
            ImGui::PopID();
        }
    }
}

}  // namespace korvel::desktop
