// Characters the font atlas lacks, typed into the question box one at a time
// as a paste arrives: the window keeps drawing while an atlas holding them is
// built, and each joins it. The memory the window holds is reported.
// Skipped where no video driver can start.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "fonts/install_fonts.h"
#include "unicode/utf8.h"
#include "window_session.h"

namespace korvel::desktop {
namespace {

using TypingWindowTest = WindowSession;

// Resident memory of this process, in megabytes.
double resident_mb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// `count` characters the text faces have and the installed atlas lacks, the
// scripts taken in turn as in a question written in several: Cyrillic,
// Greek, Armenian, Hebrew, Arabic, Georgian and the Latin extensions.
std::vector<char32_t> mixed_script_characters(std::size_t count) {
    const char32_t firsts[] = {0x0400, 0x1F00, 0x0531, 0x05D0, 0x0620, 0x10D0, 0x0100, 0x0180};
    std::vector<std::vector<char32_t>> scripts;
    for (char32_t first : firsts) {
        std::string block;
        for (char32_t c = first; c < first + 0x80; ++c) ko::unicode::append_utf8(block, c);
        scripts.push_back(glyphs_to_add(block, {}));
    }
    std::vector<char32_t> mixed;
    for (std::size_t at = 0; mixed.size() < count; ++at) {
        bool any = false;
        for (const std::vector<char32_t>& script : scripts) {
            if (at >= script.size() || mixed.size() == count) continue;
            mixed.push_back(script[at]);
            any = true;
        }
        if (!any) break;
    }
    return mixed;
}

bool atlas_holds(const std::vector<char32_t>& characters) {
    const ImFont& body = *ImGui::GetIO().Fonts->Fonts[0];
    return std::ranges::all_of(characters, [&](char32_t c) {
        return body.FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
    });
}

// The window keeps drawing while an atlas is built: the first character
// typed is drawn as the fallback glyph for frames on end before it joins.
// The drawing thread's own atlas work (processor time) and the whole frame
// are reported, not judged: on a loaded machine both vary tenfold.
TEST_F(TypingWindowTest, AMixedScriptPasteNeverStallsAFrame) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    click(500.0F, 22.0F);
    // The warm-up worker builds the model data and the reader's index: memory
    // of their own, measured before the typing starts.
    ASSERT_TRUE(wait_for_workers(std::chrono::seconds(120)));
    for (int i = 0; i < 5; ++i) frame();

    const std::vector<char32_t> typed = mixed_script_characters(300);
    ASSERT_EQ(typed.size(), 300U);
    ASSERT_FALSE(atlas_holds({typed.front()}));
    const double start_mb = resident_mb();
    double atlas_ms = 0.0;
    double frame_ms = 0.0;
    int frames_without_the_first = 0;
    std::string question;
    for (char32_t c : typed) {
        question += ko::unicode::encode_utf8(c);
        type_text(ko::unicode::encode_utf8(c).c_str());
        const auto began = std::chrono::steady_clock::now();
        frame();
        frame_ms = std::max(frame_ms, std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - began).count());
        atlas_ms = std::max(atlas_ms, window->last_atlas_cpu_ms());
        if (!atlas_holds({typed.front()})) frames_without_the_first += 1;
    }
    ASSERT_EQ(app.question_text, question);
    ASSERT_TRUE(frames_until([&] {
        atlas_ms = std::max(atlas_ms, window->last_atlas_cpu_ms());
        return atlas_holds(typed);
    })) << "every character joins the atlas";
    for (int i = 0; i < 3; ++i) frame();
    const double end_mb = resident_mb();
    RecordProperty("atlas_ms", std::to_string(atlas_ms));
    RecordProperty("frame_ms", std::to_string(frame_ms));
    RecordProperty("grown_mb", std::to_string(end_mb - start_mb));
    std::printf("longest atlas work %.1f ms, longest frame %.1f ms, memory %.1f -> %.1f MB\n", atlas_ms,
                frame_ms, start_mb, end_mb);
    EXPECT_GE(frames_without_the_first, 2) << "frames were drawn while the atlas was built";
}

}  // namespace
}  // namespace korvel::desktop
