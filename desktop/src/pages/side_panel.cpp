#include "pages/side_panel.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <optional>
#include <string>
#include <utility>

#include "data/model_index.h"
#include "fonts/window_fonts.h"
#include "operations/frame_keys.h"
#include "operations/open_capability.h"
#include "pages/page_widgets.h"
#include "pages/space_wrap.h"
#include "program/program_options.h"
#include "search/search_model.h"
#include "unicode/trim.h"

namespace korvel::desktop {

namespace {

constexpr float TREE_TEXT_SIZE = 13.5F;
const ImVec2 ROW_PADDING(8.0F, 5.0F);
constexpr float ROW_RADIUS = 6.0F;

ImVec4 colour(Rgba c) {
    return ImGui::ColorConvertU32ToFloat4(packed(c));
}

// What a click in the list or the tree asked for, carried out after drawing.
struct PanelChoice {
    std::optional<CapabilityRef> capability;
    bool from_tree = false;  // the tree does not reveal what the user chose in it
    bool overview = false;
};

bool draw_hit_row(const CapabilityHit& hit, std::size_t index, bool selected,
                  const Palette& palette, bool dark) {
    ImFont* font = font_of(FontFamily::Proportional);
    const float name_size = toolkit_size(BODY_SIZE);
    const float line_size = toolkit_size(SMALL_SIZE);
    const float width = ImGui::GetContentRegionAvail().x;
    // The name and the "{model} · {topic}" line wrap inside the row at
    // spaces: names that differ only in their last words ("(normal demand)",
    // "(Poisson demand)") and hits told apart by their topic stay told apart.
    const float text_width = std::max(width - 2.0F * ROW_PADDING.x, 1.0F);
    auto wrapped = [&](std::string_view text, float size) {
        std::string shown = break_at_spaces(text, text_width, *font, size);
        const float shown_height = font->CalcTextSizeA(size, FLT_MAX, text_width, shown.c_str(),
                                                       shown.c_str() + shown.size())
                                       .y;
        return std::pair{std::move(shown), shown_height};
    };
    const auto [name, name_height] = wrapped(hit.name, name_size);
    const auto [line, line_height] =
        wrapped(fmt::format("{} · {}", hit.model_display, hit.topic), line_size);
    const float height = ROW_PADDING.y * 2.0F + name_height + 2.0F + line_height;
    const ImVec2 top = ImGui::GetCursorScreenPos();

    ImGui::PushID(static_cast<int>(index));
    bool clicked = ImGui::InvisibleButton("hit", ImVec2(width, height));
    ImGui::PopID();
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 bottom(top.x + width, top.y + height);
    if (selected)
        list->AddRectFilled(top, bottom, packed(selected_hit_fill(palette, dark)), ROW_RADIUS);
    const ImVec4 clip(top.x, top.y, bottom.x - ROW_PADDING.x, bottom.y);
    const ImVec2 name_at(top.x + ROW_PADDING.x, top.y + ROW_PADDING.y);
    list->AddText(font, name_size, name_at, packed(palette.text), name.c_str(),
                  name.c_str() + name.size(), text_width, &clip);
    list->AddText(font, line_size, ImVec2(name_at.x, name_at.y + name_height + 2.0F),
                  packed(palette.muted), line.c_str(), line.c_str() + line.size(), text_width,
                  &clip);
    return clicked;
}

void draw_search_results(DesktopApp& app, const Palette& palette,
                         const std::vector<CapabilityHit>& hits, PanelChoice& choice) {
    if (hits.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, colour(palette.muted));
        wrapped_text(NO_HITS);
        ImGui::PopStyleColor();
        return;
    }
    for (std::size_t i = 0; i < hits.size(); ++i) {
        bool selected = i == app.selected_hit;
        if (draw_hit_row(hits[i], i, selected, palette, app.dark))
            choice.capability = CapabilityRef{hits[i].model_id, hits[i].key};
        // Every frame, so the selected row stays in view; as little as possible.
        if (selected && hits.size() > 1) ImGui::ScrollToItem(ImGuiScrollFlags_KeepVisibleEdgeY);
    }
}

void draw_topic_capabilities(const IndexTopic& topic, const std::optional<CapabilityRef>& open,
                             bool centring, PanelChoice& choice) {
    std::string_view carried = CARRIED_MODELS.front().model_id;
    for (const IndexCap& cap : topic.caps) {
        bool selected = open && open->model_id == carried && open->key == cap.key;
        ImGui::PushID(cap.key.c_str());
        // An entry keeps to one line: a name too long for the panel ends
        // with "…" and shows whole as the entry's tooltip.
        const std::string shown = fitted_with_ellipsis(cap.name, ImGui::GetContentRegionAvail().x);
        const bool cut = shown != cap.name;
        const std::string label = shown + "###" + cap.name;
        if (ImGui::Selectable(label.c_str(), selected)) {
            choice.capability = CapabilityRef{carried, cap.key};
            choice.from_tree = true;
        }
        if (cut && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", cap.name.c_str());
        ImGui::PopID();
        if (selected && centring) ImGui::SetScrollHereY(0.5F);
    }
}

void draw_model_entry(const IndexModel& model, const std::optional<CapabilityRef>& taken,
                      bool centring, const std::optional<CapabilityRef>& open,
                      const Palette& palette, PanelChoice& choice) {
    std::size_t count = 0;
    for (const IndexTopic& topic : model.topics)
        count += topic.caps.size();
    if (ImGui::Selectable(overview_entry_label(count).c_str(), false)) choice.overview = true;

    ScopedFont font(FontFamily::Proportional, TREE_TEXT_SIZE);
    ImGui::PushID(model.id.c_str());
    for (const IndexTopic& topic : model.topics) {
        bool reveal = taken && taken->model_id == model.id &&
                      std::ranges::any_of(
                          topic.caps, [&](const IndexCap& cap) { return cap.key == taken->key; });
        if (reveal) ImGui::SetNextItemOpen(true);
        ImGui::PushStyleColor(ImGuiCol_Text, colour(palette.muted));
        bool open_section =
            ImGui::TreeNodeEx(topic.name.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth);
        ImGui::PopStyleColor();
        if (open_section) {
            draw_topic_capabilities(topic, open, centring, choice);
            ImGui::TreePop();
        }
    }
    ImGui::PopID();
}

void draw_model_tree(DesktopApp& app, const Palette& palette, PanelChoice& choice) {
    std::optional<CapabilityRef> taken = std::move(app.current_key);
    app.current_key.reset();
    std::optional<CapabilityRef> open;
    if (const CapabilityForm* page = open_page(app))
        open = CapabilityRef{page->form.model_id, page->key};
    // Rows stand on whole screen pixels, so their heights shift a little with
    // the scroll: the frame after a reveal centres the entry again, on the
    // layout at the scroll the reveal moved to.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID centre_again = ImGui::GetID("centre-again");
    const bool centring = taken.has_value() || storage->GetBool(centre_again);
    storage->SetBool(centre_again, taken.has_value());
    // One carried model: its field needs no header of its own.
    for (const IndexModel& model : model_index())
        if (model.id == CARRIED_MODEL_ID)
            draw_model_entry(model, taken, centring, open, palette, choice);
}

}  // namespace

Rgba selected_hit_fill(const Palette& palette, bool dark) {
    // The accent's channels times the factor is a premultiplied colour; the
    // toolkit blends straight alpha, so the accent keeps its hue at that alpha.
    Rgba fill = palette.accent;
    fill.a = scale_channels(palette.accent, dark ? 0.22F : 0.10F).a;
    return fill;
}

std::size_t moved_selection(std::size_t selected, std::size_t hit_count, bool up, bool down) {
    if (down && selected + 1 < hit_count) selected += 1;
    if (up && selected > 0) selected -= 1;
    return selected;
}

std::string overview_entry_label(std::size_t capability_count) {
    return fmt::format("Overview · {} capabilities", capability_count);
}

void draw_side_panel(DesktopApp& app, const Palette& palette) {
    const FrameKeys& keys = frame_keys();
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (app.focus_search) {
        ImGui::SetKeyboardFocusHere();
        app.focus_search = false;
    }
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8.0F, ImGui::GetStyle().FramePadding.y));
    bool changed = ImGui::InputTextWithHint("##search", SEARCH_HINT, &app.search_text);
    ImGui::PopStyleVar();
    outline_field(widget_outlines(app.dark));
    const bool focused = ImGui::IsItemActive();
    // The toolkit's field gives up the focus on Esc before this point; the
    // press still belongs to the box that had it.
    const bool left_this_frame = ImGui::IsItemDeactivated();
    if (changed) app.selected_hit = 0;

    std::vector<CapabilityHit> hits = search_model(app.search_text, SEARCH_LIMIT);
    if (focused)
        app.selected_hit = moved_selection(app.selected_hit, hits.size(), keys.up, keys.down);
    if ((focused || left_this_frame) && keys.escape) {
        app.search_text.clear();
        hits.clear();
    }
    PanelChoice choice;
    if (left_this_frame && !keys.escape && keys.enter > 0 && app.selected_hit < hits.size())
        choice.capability =
            CapabilityRef{hits[app.selected_hit].model_id, hits[app.selected_hit].key};

    ImGui::Dummy(ImVec2(0.0F, 6.0F - ImGui::GetStyle().ItemSpacing.y));
    ImGui::BeginChild("side-scroll", ImVec2(0.0F, 0.0F), false);
    if (!ko::unicode::trim_white_space(app.search_text).empty())
        draw_search_results(app, palette, hits, choice);
    else
        draw_model_tree(app, palette, choice);
    ImGui::EndChild();

    if (choice.capability) {
        open_capability(app, choice.capability->model_id, choice.capability->key, true);
        if (choice.from_tree) app.current_key.reset();
    } else if (choice.overview) {
        app.view = ModelView{CARRIED_MODELS.front().model_id};
        app.scroll_to_top = true;
    }
}

}  // namespace korvel::desktop
