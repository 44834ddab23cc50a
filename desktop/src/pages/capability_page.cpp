#include "pages/capability_page.h"

#include <utility>

#include <imgui.h>

#include "operations/compute_workers.h"
#include "operations/open_capability.h"
#include "operations/question_flow.h"
#include "pages/capability_header.h"
#include "pages/card.h"
#include "pages/form_card.h"
#include "pages/outcome_card.h"
#include "pages/question_cards.h"

namespace korvel::desktop {

namespace {

constexpr float CARD_GAP = 10.0F;

}  // namespace

void draw_capability_page(DesktopApp& app, const Palette& palette, float width, PageRequests& requests) {
    CapabilityForm* page = open_page(app);
    if (page == nullptr) return;
    // A focus request lasts one frame: taken here, given to its field once.
    // Not in the scroll area's first frame (a question given at start-up):
    // the area does not know its contents' height yet, and a field focused
    // then is scrolled to as if it lay below the page, which would open the
    // page scrolled past its top.
    std::optional<std::string> focus_name;
    if (!ImGui::IsWindowAppearing()) focus_name = std::exchange(app.focus_input, std::nullopt);
    // The toolkit scrolls a field given the focus into view; the page stays at
    // its top instead, where the reading and what is missing are said.
    if (focus_name) app.scroll_to_top = true;
    std::string_view model_id = page->model != nullptr ? page->model->model_id : std::string_view();

    if (reading_summary_shown(app)) {
        {
            Card card(palette, width);
            draw_reading_summary(model_id, page->key, page->name, palette, app.question_text, *app.last_reading,
                                 requests.reading);
        }
        ImGui::Dummy(ImVec2(0.0F, CARD_GAP));
    }
    {
        Card card(palette, width);
        draw_capability_header(model_id, page->cap_data, page->name, page->topic, palette);
    }
    ImGui::Dummy(ImVec2(0.0F, CARD_GAP));
    {
        Card card(palette, width);
        ImGui::PushID(page->key.c_str());
        draw_form_card(*page, palette, app.dark, focus_name, requests);
        ImGui::PopID();
    }
    ImGui::Dummy(ImVec2(0.0F, CARD_GAP));
    if (page->result) {
        {
            Card card(palette, width);
            draw_outcome(*page->result, palette);
        }
        ImGui::Dummy(ImVec2(0.0F, CARD_GAP));
        if (page->result->explanation && page->result->solved) {
            {
                Card card(palette, width);
                draw_explanation(*page->result->explanation);
            }
            ImGui::Dummy(ImVec2(0.0F, CARD_GAP));
        }
    }
    draw_figures_section(*page, palette);
}

void restore_worked_example(ComputeForm& form) {
    for (FormInput& input : form.inputs) {
        input.value = input.example_value;
        input.unit = input.example_unit;
    }
    form.target = form.example_target;
    form.values_from = FormValues::WorkedExample;
}

void act_on_requests(DesktopApp& app, const PageRequests& requests) {
    if (requests.closest) {
        app.unread_question.reset();
        open_capability(app, requests.closest->model_id, requests.closest->key, true);
        return;
    }
    if (requests.reading) {
        apply_reading(app, requests.reading->model_id, requests.reading->key);
        return;
    }
    CapabilityForm* page = open_page(app);
    if (page == nullptr) return;
    if (requests.reset) restore_worked_example(page->form);
    if (requests.reset || requests.compute) start_compute(app);
}

}  // namespace korvel::desktop
