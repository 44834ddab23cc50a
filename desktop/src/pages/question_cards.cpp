/*
 * Draws the two boxes for a typed question: one when it was not read, one showing how it was read.
 * Both print the question through the same muted line and end in the same row of links, whose
 * texts come from a function passed in. Nothing is opened here: a click only writes the hit's
 * model and key to `picked`, and without a click `picked` keeps its value.
 */
#include "pages/question_cards.h"

#include <string>
#include <vector>

#include <imgui.h>

#include "fonts/window_fonts.h"
#include "operations/question_flow.h"
#include "pages/page_texts.h"
#include "pages/page_widgets.h"

namespace korvel::desktop {

namespace {

// A wrapping row: the label, then one link per hit.
template <class LinkText>
void draw_link_row(std::string_view label, Rgba muted, const std::vector<CapabilityHit>& hits,
                   LinkText link_text_of, std::optional<PickedCapability>& picked) {
    coloured_text(label, muted);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        std::string text = link_text_of(hits[i]);
        // The text is built first because its width decides whether the link stays on this line.
        wrap_next(ImGui::CalcTextSize(text.c_str()).x);
        // The index as ID keeps two links with the same text apart.
        ImGui::PushID(static_cast<int>(i));
        if (link_text(text)) picked = PickedCapability{hits[i].model_id, hits[i].key};
        ImGui::PopID();
    }
}

void question_line(std::string_view question_text, Rgba muted) {
    // Italic is not among the carried families; the muted colour sets it apart.
    coloured_text(your_question_line(question_text), muted);
}

}  // namespace

void draw_answer_card(std::string_view question_text, Rgba muted, Rgba failure, const UnreadQuestion& card,
                      std::optional<PickedCapability>& picked) {
    styled_text("Not read", FontFamily::Bold, BODY_SIZE);
    question_line(question_text, muted);
    coloured_text(card.message, failure);
    // With no close capability the card ends here, so the label never stands without links.
    if (card.closest.empty()) return;
    draw_link_row("Closest capabilities:", muted, card.closest, closest_link_text, picked);
}

void draw_reading_summary(std::string_view model_id, std::string_view key, std::string_view page_name,
                          const Palette& palette, std::string_view question_text, const QuestionReading& reading,
                          std::optional<PickedCapability>& picked) {
    // True while the page on show is the capability the reading chose. On another page the message
    // and the inputs are left out, since they belong to reading.hit.
    const bool own = reading.hit.model_id == model_id && reading.hit.key == key;
    {
        // The scope covers the measuring too: CalcTextSize uses the current font, so the page name
        // is measured in bold.
        ScopedFont bold(FontFamily::Bold, BODY_SIZE);
        ImGui::TextUnformatted("Read as:");
        wrap_next(ImGui::CalcTextSize(page_name.data(), page_name.data() + page_name.size()).x);
        coloured_text(page_name, palette.accent);
    }
    if (!own) {
        wrap_next(ImGui::CalcTextSize("(your choice)").x);
        coloured_text("(your choice)", palette.muted);
    }
    question_line(question_text, palette.muted);
    if (own && !reading.answered && !reading.message.empty()) coloured_text(reading.message, palette.failure);
    if (own && !reading.inputs.empty()) coloured_text(read_from_question_line(reading.inputs), palette.muted);
    std::vector<CapabilityHit> others = other_readings(reading, model_id, key);
    if (others.empty()) return;
    draw_link_row(
        "Or read as:", palette.muted, others,
        [&](const CapabilityHit& hit) { return other_reading_link_text(hit, model_id); }, picked);
}

}  // namespace korvel::desktop
