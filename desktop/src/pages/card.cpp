#include "pages/card.h"

#include <algorithm>

namespace korvel::desktop {

Card::Card(const Palette& palette, float width)
    : Card(FrameStyle{ImVec2(CARD_MARGIN, CARD_MARGIN), CARD_RADIUS, palette.card_fill, palette.border},
           width) {}

// The block is measured only once its contents are drawn, so they go on a
// second channel of the draw list and the fill is put under them after.
Card::Card(const FrameStyle& style, float width)
    : start_(ImGui::GetCursorScreenPos()), width_(width), style_(style) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    splitter_.Split(list, 2);
    splitter_.SetCurrentChannel(list, 1);
    ImGui::BeginGroup();
    ImGui::SetCursorScreenPos(ImVec2(start_.x + style_.margin.x, start_.y + style_.margin.y));
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + inner_width());
    ImGui::PushItemWidth(inner_width());
}

Card::~Card() {
    ImGui::PopItemWidth();
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    float contents_bottom = std::max(ImGui::GetItemRectMax().y, start_.y + style_.margin.y);
    ImVec2 end(start_.x + width_, contents_bottom + style_.margin.y);
    ImGui::SetCursorScreenPos(start_);
    ImGui::Dummy(ImVec2(width_, end.y - start_.y));
    ImGui::EndGroup();

    ImDrawList* list = ImGui::GetWindowDrawList();
    splitter_.SetCurrentChannel(list, 0);
    list->AddRectFilled(start_, end, packed(style_.fill), style_.radius);
    if (style_.border) list->AddRect(start_, end, packed(*style_.border), style_.radius, 0, 1.0F);
    splitter_.Merge(list);
}

}  // namespace korvel::desktop
