#include "pages/card.h"

#include <algorithm>

namespace korvel::desktop {

// The card is measured only once its contents are drawn, so they go on a
// second channel of the draw list and the card's fill is put under them after.
Card::Card(const Palette& palette, float width)
    : start_(ImGui::GetCursorScreenPos()),
      width_(width),
      fill_(palette.card_fill),
      border_(palette.border) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    splitter_.Split(list, 2);
    splitter_.SetCurrentChannel(list, 1);
    ImGui::BeginGroup();
    ImGui::SetCursorScreenPos(ImVec2(start_.x + CARD_MARGIN, start_.y + CARD_MARGIN));
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + inner_width());
    ImGui::PushItemWidth(inner_width());
}

Card::~Card() {
    ImGui::PopItemWidth();
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    float contents_bottom = std::max(ImGui::GetItemRectMax().y, start_.y + CARD_MARGIN);
    ImVec2 end(start_.x + width_, contents_bottom + CARD_MARGIN);
    ImGui::SetCursorScreenPos(start_);
    ImGui::Dummy(ImVec2(width_, end.y - start_.y));
    ImGui::EndGroup();

    ImDrawList* list = ImGui::GetWindowDrawList();
    splitter_.SetCurrentChannel(list, 0);
    list->AddRectFilled(start_, end, packed(fill_), CARD_RADIUS);
    list->AddRect(start_, end, packed(border_), CARD_RADIUS, 0, 1.0F);
    splitter_.Merge(list);
}

}  // namespace korvel::desktop
