#include "pages/capability_header.h"

#include <imgui.h>

#include "json/writer.h"
#include "pages/page_texts.h"
#include "pages/page_widgets.h"
#include "shell/window_fonts.h"

namespace korvel::desktop {

namespace {

constexpr float NAME_SIZE = 24.0F;
const ImVec2 FORMULA_MARGIN(14.0F, 10.0F);
constexpr float FORMULA_RADIUS = 8.0F;

// The equation's pieces as one line of text, until the typeset formula is drawn here.
void draw_formula_text(const CapData& cap) {
    std::string text;
    for (const EqPiece& piece : cap.eq) text += piece.text;
    styled_text(text, FontFamily::Proportional, BODY_SIZE);
}

void formula_frame(const CapData& cap, const Palette& palette) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    ImDrawListSplitter splitter;
    splitter.Split(list, 2);
    splitter.SetCurrentChannel(list, 1);
    ImVec2 start = ImGui::GetCursorScreenPos();
    float width = available_width();
    ImGui::SetCursorScreenPos(ImVec2(start.x + FORMULA_MARGIN.x, start.y + FORMULA_MARGIN.y));
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width - 2.0F * FORMULA_MARGIN.x);
    draw_formula_text(cap);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    ImVec2 end(start.x + width, ImGui::GetItemRectMax().y + FORMULA_MARGIN.y);
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(width, end.y - start.y));
    splitter.SetCurrentChannel(list, 0);
    list->AddRectFilled(start, end, packed(palette.inset_fill), FORMULA_RADIUS);
    list->AddRect(start, end, packed(palette.border), FORMULA_RADIUS, 0, 1.0F);
    splitter.Merge(list);
}

}  // namespace

std::string condition_text(const ko::json::Value& condition) {
    if (const std::string* text = condition.as_string()) return *text;
    return ko::json::write_compact(condition);
}

void draw_condition_line(Rgba text, Rgba accent, const ko::json::Value& condition) {
    ImGui::PushStyleColor(ImGuiCol_Text, to_float4(accent));
    ImGui::TextUnformatted("\u2022");
    ImGui::PopStyleColor();
    ImGui::SameLine();
    coloured_text(condition_text(condition), text);
}

void draw_capability_header(std::string_view model_id, const CapData* cap, std::string_view name,
                            std::string_view topic, const Palette& palette) {
    styled_text(kicker_text(model_id, topic), FontFamily::Bold, SECTION_LABEL_SIZE, palette.muted);
    styled_text(name, FontFamily::Bold, NAME_SIZE);
    if (cap == nullptr) return;
    if (!cap->eq.empty() || cap->math) {
        gap(4.0F);
        formula_frame(*cap, palette);
    }
    if (!cap->purpose.empty()) {
        gap(4.0F);
        ImGui::TextWrapped("%s", cap->purpose.c_str());
    }
    if (!cap->conditions.empty()) {
        gap(4.0F);
        section_label(palette.muted, "Holds when");
        for (std::size_t i = 0; i < cap->conditions.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            draw_condition_line(palette.text, palette.accent, cap->conditions[i]);
            ImGui::PopID();
        }
    }
}

}  // namespace korvel::desktop
