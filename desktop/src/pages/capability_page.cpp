#include "pages/capability_page.h"

#include <imgui.h>

#include "pages/card.h"
#include "shell/window_fonts.h"

namespace korvel::desktop {

void draw_capability_page(DesktopApp& app, const Palette& palette, float width) {
    CapabilityForm* page = open_page(app);
    if (page == nullptr) return;
    app.focus_input.reset();  // a focus request lasts one frame
    {
        Card card(palette, width);
        if (!page->topic.empty()) {
            ImGui::PushStyleColor(ImGuiCol_Text,
                                  ImGui::ColorConvertU32ToFloat4(packed(palette.muted)));
            ImGui::TextWrapped("%s", page->topic.c_str());
            ImGui::PopStyleColor();
        }
        ScopedFont heading(FontFamily::Bold, HEADING_SIZE);
        ImGui::TextWrapped("%s", page->name.c_str());
    }
    ImGui::Dummy(ImVec2(0.0F, 10.0F));
    if (!page->busy && !page->result) return;
    Card card(palette, width);
    if (page->busy) {
        ImGui::TextUnformatted("Computing…");
        return;
    }
    const ResultView& result = *page->result;
    Rgba caption = result.solved ? palette.success : palette.failure;
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(packed(caption)));
    ImGui::TextUnformatted(result.outcome.c_str());
    ImGui::PopStyleColor();
    if (!result.message.empty()) ImGui::TextWrapped("%s", result.message.c_str());
    for (const ResultRow& row : result.rows)
        ImGui::TextWrapped("%s = %s %s", row.name.c_str(), row.value_text.c_str(),
                           row.unit.c_str());
}

}  // namespace korvel::desktop
