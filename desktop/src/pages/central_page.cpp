/*
 * Places the column and runs one frame of the page: draw first, act after. What the user picks in
 * the answer card or on a capability page is collected in a PageRequests that lives for this one
 * frame.
 */
#include "pages/central_page.h"

#include <imgui.h>

#include <algorithm>

#include "pages/capability_page.h"
#include "pages/card.h"
#include "pages/overview_page.h"
#include "pages/question_cards.h"

namespace korvel::desktop {

// 1000 points available give a width of 986 and a margin of 7; 1400 give 1180 and 110.
ColumnLayout central_column(float available_width) {
    float width = std::min(available_width - 14.0F, MAX_COLUMN_WIDTH);
    return {width, std::max((available_width - width) * 0.5F, 0.0F)};
}

void layout_central_column(DesktopApp& app, const Palette& palette) {
    ColumnLayout column = central_column(ImGui::GetContentRegionAvail().x);
    // Moved before the group opens, because a group starts its new lines at the x where it began.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + column.margin);
    ImGui::BeginGroup();
    central_page(app, palette, column.width);
    ImGui::EndGroup();
}

void central_page(DesktopApp& app, const Palette& palette, float width) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    PageRequests requests;
    if (app.unread_question) {
        {
            Card card(palette, width);
            draw_answer_card(app.question_text, palette.muted, palette.failure, *app.unread_question,
                             requests.closest);
        }
        ImGui::Dummy(ImVec2(0.0F, 10.0F));
    }
    if (std::holds_alternative<HomeView>(app.view))
        draw_overview_page(app, palette, CARRIED_MODELS.front().model_id, width);
    else if (const auto* model = std::get_if<ModelView>(&app.view))
        draw_overview_page(app, palette, model->model_id, width);
    else
        draw_capability_page(app, palette, width, requests);
    ImGui::Dummy(ImVec2(width, 24.0F));
    ImGui::PopTextWrapPos();
    // Last, because a picked closest capability resets app.unread_question, which the card above
    // is drawn from, and can change the open page.
    act_on_requests(app, requests);
}

}  // namespace korvel::desktop
