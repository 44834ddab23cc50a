/*
 * Draws a model's overview as a header card above a grid of topic cards. The model is looked up by
 * id, the width decides the number of columns, and the cards are placed by hand in screen
 * coordinates, row by row. A clicked capability travels back as one optional key that all cards
 * share. It is opened only after the whole grid is drawn, so the app state does not change under
 * cards still to come.
 */
#include "pages/overview_page.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "fonts/window_fonts.h"
#include "operations/open_capability.h"
#include "pages/card.h"
#include "pages/page_widgets.h"
#include "pages/space_wrap.h"
#include "unicode/case_mapping.h"

namespace korvel::desktop {

namespace {

constexpr float SPACE_BELOW_HEADER = 10.0F;
constexpr float SPACE_BELOW_ROW = 6.0F;

// Sums over topics, so a capability listed under two topics counts twice.
std::size_t capability_count(const IndexModel& model) {
    std::size_t count = 0;
    for (const IndexTopic& topic : model.topics)
        count += topic.caps.size();
    return count;
}

ImVec4 colour(Rgba c) {
    return ImGui::ColorConvertU32ToFloat4(packed(c));
}

void draw_overview_header(const IndexModel& model, const Palette& palette) {
    {
        ScopedFont font(FontFamily::Bold, 11.5F);
        ImGui::PushStyleColor(ImGuiCol_Text, colour(palette.muted));
        wrapped_text(ko::unicode::to_upper(model.field));
        ImGui::PopStyleColor();
    }
    {
        ScopedFont font(FontFamily::Bold, 26.0F);
        wrapped_text(model.display);
    }
    ImGui::PushStyleColor(ImGuiCol_Text, colour(palette.muted));
    wrapped_text(model.summary);
    ImGui::PopStyleColor();
    // Has no braces of its own and so lasts to the end of the function, where only the counts line
    // is left.
    ScopedFont small(FontFamily::Proportional, SMALL_SIZE);
    ImGui::PushStyleColor(ImGuiCol_Text, colour(palette.accent));
    wrapped_text(overview_counts_line(model));
    ImGui::PopStyleColor();
}

// A later click in the same frame replaces an earlier one.
void draw_topic_card(const IndexTopic& topic, float inner_width,
                     std::optional<std::string>& clicked) {
    {
        ScopedFont font(FontFamily::Bold, 15.0F);
        wrapped_text(topic.name);
    }
    ImGui::Dummy(ImVec2(0.0F, 2.0F));
    for (const IndexCap& cap : topic.caps) {
        // wrapping_button gives its item a fixed identifier, so the key pushed here is what tells
        // the buttons of a card apart.
        ImGui::PushID(cap.key.c_str());
        if (wrapping_button(cap.name)) clicked = cap.key;
        ImGui::PopID();
    }
    // Takes up the full inner width at no height, so short texts do not leave the card narrower
    // than its column.
    ImGui::Dummy(ImVec2(inner_width, 0.0F));
}

}  // namespace

int overview_columns(float width) {
    // A width that is zero, negative or not a number gives 0 here and one column after the clamp.
    // Capping at 3 before the cast keeps a huge width within the range of int. A width of 800
    // gives floor(2.22) = 2.
    float per_row = width > 0.0F ? std::floor(width / TOPIC_CARD_MIN_WIDTH) : 0.0F;
    return std::clamp(static_cast<int>(std::min(per_row, 3.0F)), 1, 3);
}

std::string overview_counts_line(const IndexModel& model) {
    return fmt::format("{} capabilities in {} topics · version {}", capability_count(model),
                       model.topics.size(), model.version);
}

void draw_overview_page(DesktopApp& app, const Palette& palette, std::string_view model_id,
                        float width) {
    const ModelIndex& index = model_index();
    auto model = std::ranges::find(index, model_id, &IndexModel::id);
    if (model == index.end()) return;
    {
        Card card(palette, width);
        draw_overview_header(*model, palette);
    }
    ImGui::Dummy(ImVec2(0.0F, SPACE_BELOW_HEADER));

    const int columns = overview_columns(width);
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    // The gaps between columns are taken off first: 1000 wide with 2 columns and a gap of 8 gives
    // (1000 - 8) / 2 = 496.
    const float column_width =
        (width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    std::optional<std::string> clicked;
    for (std::size_t first = 0; first < model->topics.size();
         first += static_cast<std::size_t>(columns)) {
        // Cards of a row all start from this saved position, since drawing a card moves the
        // cursor.
        ImVec2 row_start = ImGui::GetCursorScreenPos();
        float row_bottom = row_start.y;
        for (int j = 0; j < columns && first + static_cast<std::size_t>(j) < model->topics.size();
             ++j) {
            const IndexTopic& topic = model->topics[first + static_cast<std::size_t>(j)];
            ImGui::SetCursorScreenPos(
                ImVec2(row_start.x + static_cast<float>(j) * (column_width + gap), row_start.y));
            ImGui::PushID(topic.name.c_str());
            {
                Card card(palette, column_width);
                draw_topic_card(topic, card.inner_width(), clicked);
            }
            ImGui::PopID();
            // Reads the item submitted last, so no other widget may come between the card and this
            // line. The tallest card sets the bottom of the row.
            row_bottom = std::max(row_bottom, ImGui::GetItemRectMax().y);
        }
        // Returns to the left edge below the tallest card; the next row then starts under the
        // space added here.
        ImGui::SetCursorScreenPos(ImVec2(row_start.x, row_bottom));
        ImGui::Dummy(ImVec2(width, SPACE_BELOW_ROW));
    }
    if (clicked) open_capability(app, model->id, *clicked, true);
}

}  // namespace korvel::desktop
