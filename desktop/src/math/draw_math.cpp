/*
 * Draws a capability's formula as a column of toolkit items, one per line. A tree that passes
 * validation is broken into boxes by formula_lines and painted shape by shape; otherwise the text
 * pieces are cut into words, wrapped and drawn as plain text. On both paths a line first reserves
 * its rectangle with Dummy and is painted only if that rectangle is visible.
 */
#include "math/draw_math.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>
#include <vector>

#include "fonts/install_fonts.h"
#include "math/formula_lines.h"
#include "math/imgui_math.h"
#include "math/math_node.h"

namespace korvel::desktop {

namespace {

constexpr float LINE_PAD = 4.0F;   // points added to each line's height
// Half of LINE_PAD, because draw_typeset also uses it as the space above a line's box; change both
// together or the box no longer sits centred in its item.
constexpr float CLIP_GROW = 2.0F;  // points the paint may reach beyond its line
constexpr float FALLBACK_SIZE = 20.0F;
constexpr float FALLBACK_SCRIPT_SIZE = 13.2F;

ImU32 to_imgui(MathColor c) {
    return IM_COL32(c.r, c.g, c.b, c.a);
}

void draw_typeset(const ko::json::Value& tree, MathColor color, float width) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const ImGuiMathFonts fonts(atlas);
    const MathContext context{fonts, color, color};
    for (const MathBox& line : formula_lines(context, tree, width)) {
        ImGui::Dummy(ImVec2(std::min(line.width, width), line.height + line.depth + LINE_PAD));
        // Tested after Dummy, so a line scrolled out of view still takes its space and the scroll
        // height stays the same.
        if (!ImGui::IsItemVisible()) continue;
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        ImGuiMathPainter painter(*ImGui::GetWindowDrawList(), atlas,
                                 {min.x - CLIP_GROW, min.y - CLIP_GROW},
                                 {max.x + CLIP_GROW, max.y + CLIP_GROW});
        // The baseline: a box of height 15 and depth 5 gets an item 24 high with its baseline 17
        // below the top, which leaves 2 points above and 2 below.
        paint_math_box(painter, line.shapes, color, {min.x, min.y + CLIP_GROW + line.height});
    }
}

// One run of a piece, as far as it goes on one line.
struct Run {
    // A view into the piece's text, so a run must not outlive the pieces.
    std::string_view text;
    FontChoice font;
    std::uint8_t style = 0;
    float x = 0;
    float width = 0;
};

// The pieces as one label of the proportional family: superscripts at 13.2
// points against the top of their line, subscripts against its bottom, the
// rest at 20 points centred; wrapped between words at the available width.
void draw_pieces(const std::vector<EqPiece>& pieces, MathColor color, float width) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    std::vector<std::vector<Run>> lines(1);
    float x = 0;
    for (const EqPiece& piece : pieces) {
        const bool script = piece.style == 1 || piece.style == 2;
        const FontChoice font =
            choose_font(atlas, "proportional", script ? FALLBACK_SCRIPT_SIZE : FALLBACK_SIZE);
        if (font.font == nullptr) continue;
        std::string_view rest = piece.text;
        while (!rest.empty()) {
            // the next word with the spaces before it
            std::size_t end = rest.find_first_not_of(' ');
            // At least one byte is taken each time, so the loop ends: "a  b" gives "a" and then "
            // b", and a rest of spaces only is one word.
            end = end == std::string_view::npos ? rest.size() : rest.find(' ', end);
            if (end == std::string_view::npos) end = rest.size();
            const std::string_view word = rest.substr(0, end);
            const float w = font.font
                                ->CalcTextSizeA(font.pixel_size, FLT_MAX, 0, word.data(),
                                                word.data() + word.size())
                                .x;
            // The test on x keeps a word wider than the whole width on the empty line it starts,
            // instead of leaving a blank line before it.
            if (x > 0 && x + w > width) {
                lines.emplace_back();
                x = 0;
            }
            lines.back().push_back({word, font, script ? piece.style : std::uint8_t{0}, x, w});
            x += w;
            rest.remove_prefix(end);
        }
    }
    for (const std::vector<Run>& line : lines) {
        float height = 0;
        float line_width = 0;
        for (const Run& run : line) {
            height = std::max(height, run.font.pixel_size);
            line_width = run.x + run.width;
        }
        ImGui::Dummy(ImVec2(std::min(line_width, width), height));
        if (!ImGui::IsItemVisible()) continue;
        const ImVec2 origin = ImGui::GetItemRectMin();
        ImDrawList& list = *ImGui::GetWindowDrawList();
        for (const Run& run : line) {
            const float slack = height - run.font.pixel_size;
            // With both sizes on a line the heights are about 23.3 and 15.4, so slack is 7.9 for a
            // script; a run of the line's tallest size has none.
            const float y = run.style == 1 ? 0 : run.style == 2 ? slack : slack / 2;
            list.AddText(run.font.font, run.font.pixel_size, ImVec2(origin.x + run.x, origin.y + y),
                         to_imgui(color), run.text.data(), run.text.data() + run.text.size());
        }
    }
}

}  // namespace

void draw_math(const CapData& cap, MathColor color, float frame_width) {
    const float width = std::max(frame_width, MIN_FORMULA_WIDTH);
    // A result that tests true is a validation failure, hence the negation.
    if (cap.math && !validate_math_node(*cap.math)) {
        draw_typeset(*cap.math, color, width);
    } else {
        draw_pieces(cap.eq, color, width);
    }
}

}  // namespace korvel::desktop
