/*
 * Writes the About text from top to bottom as wrapped lines, fixed sentences around two computed
 * ones: the version and the model line. The drawing function keeps no state. It asks for the model
 * line at each call, and that line walks the model index to add up the capabilities, model by
 * model and topic by topic. Fonts are held by scoped objects and colours by push and pop pairs, so
 * a new line takes its look from where it is put.
 */
#include "pages/about_window.h"

#include <fmt/format.h>
#include <imgui.h>

#include "data/model_index.h"
#include "fonts/window_fonts.h"
#include "program/program_options.h"
#include "pages/space_wrap.h"
#include "pyfmt/float_format.h"

namespace korvel::desktop {

namespace {

constexpr const char* NOTICE_SENTENCE = "KORVEL is made by the KORVEL project.";
constexpr const char* OFFLINE_NOTE =
    "Everything is computed on this computer. The app makes no network connection.";
constexpr const char* KEYBOARD_HELP =
    "Keyboard: Ctrl+K search · Enter compute · ↑ ↓ choose a search result · Esc clear the search";
constexpr const char* CONTACT_LINE = "Questions and reports: the KORVEL project.";
constexpr const char* RIGHTS_NOTICE =
    "Copyright © the KORVEL authors. Fonts: DejaVu (Bitstream Vera licence).";

void wrapped(const std::string& text) {
    wrapped_text(text);
}

void space(float points) {
    ImGui::Dummy(ImVec2(0.0F, points));
}

}  // namespace

std::string format_thousands(std::uint64_t n) {
    return ko::pyfmt::group_thousands(std::to_string(n));
}

std::string about_model_line() {
    const ModelIndex& index = model_index();
    std::uint64_t capabilities = 0;
    for (const IndexModel& model : index)
        for (const IndexTopic& topic : model.topics)
            capabilities += topic.caps.size();
    // front() needs an index that is not empty, which this test ensures. An empty index takes the
    // last return and reads "0 models, 0 capabilities."
    if (index.size() == 1)
        return fmt::format("{} capabilities in {} topics (model version {}). {}",
                           format_thousands(capabilities), index.front().topics.size(),
                           index.front().version, NOTICE_SENTENCE);
    return fmt::format("{} models, {} capabilities.", index.size(), format_thousands(capabilities));
}

void draw_about_window(Rgba muted, Rgba accent) {
    {
        ScopedFont title(FontFamily::Bold, 24.0F);
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(packed(accent)));
        wrapped(window_title());
        ImGui::PopStyleColor();
    }
    wrapped(fmt::format("Version {}", PROGRAM_VERSION));
    wrapped(about_model_line());
    space(6.0F);
    wrapped(OFFLINE_NOTE);
    space(6.0F);
    // In scope until the function returns, so the help, contact and rights lines are all small;
    // the title's font ended with its own block.
    ScopedFont small(FontFamily::Proportional, SMALL_SIZE);
    wrapped(KEYBOARD_HELP);
    space(6.0F);
    wrapped(CONTACT_LINE);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(packed(muted)));
    wrapped(RIGHTS_NOTICE);
    ImGui::PopStyleColor();
}

}  // namespace korvel::desktop
