// Characters the font atlas lacks, typed into the question box one at a time
// as a paste arrives: the window keeps drawing while an atlas holding them is
// built, each joins it, and the memory the window holds stays where it was.
// Skipped where no video driver can start.
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fonts/install_fonts.h"
#include "shell/font_texture.h"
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

// The sanitizers' build keeps freed memory aside to catch its later use and
// runs every access through a check: its frames and memory measure the
// instruments, not the window, so there they are reported, not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MEASURED_AS_SHIPPED = false;
#else
constexpr bool MEASURED_AS_SHIPPED = true;
#endif

bool atlas_holds(const std::vector<char32_t>& characters) {
    const ImFont& body = *ImGui::GetIO().Fonts->Fonts[0];
    return std::ranges::all_of(characters, [&](char32_t c) {
        return body.FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
    });
}

// The window keeps drawing while an atlas is built: the first character
// typed is drawn as the fallback glyph for frames on end before it joins.
// No frame of the paste takes the drawing thread more than 100 ms, the
// atlases swapped in included. Its processor time is judged, not the clock:
// on a machine shared with other work the clock also counts their turns.
// The memory the window holds at the end is within 8 MB of the start: well
// under the 16 MB of one atlas's pixels or texture, so one kept after it was
// replaced fails, and well over the glyphs 300 characters add to the atlas.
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
    double frame_cpu_ms = 0.0;
    double frame_ms = 0.0;
    auto timed_frame = [&] {
        const auto began = std::chrono::steady_clock::now();
        frame();
        frame_ms = std::max(frame_ms, std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - began).count());
        frame_cpu_ms = std::max(frame_cpu_ms, window->last_frame_cpu_ms());
    };
    int frames_without_the_first = 0;
    std::string question;
    for (char32_t c : typed) {
        question += ko::unicode::encode_utf8(c);
        type_text(ko::unicode::encode_utf8(c).c_str());
        timed_frame();
        if (!atlas_holds({typed.front()})) frames_without_the_first += 1;
    }
    ASSERT_EQ(app.question_text, question);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!atlas_holds(typed) && std::chrono::steady_clock::now() < deadline) timed_frame();
    ASSERT_TRUE(atlas_holds(typed)) << "every character joins the atlas";
    for (int i = 0; i < 3; ++i) timed_frame();
    const double end_mb = resident_mb();
    RecordProperty("frame_cpu_ms", std::to_string(frame_cpu_ms));
    RecordProperty("frame_ms", std::to_string(frame_ms));
    RecordProperty("grown_mb", std::to_string(end_mb - start_mb));
    std::printf("longest frame %.1f ms of the drawing thread, %.1f ms by the clock; memory %.1f -> %.1f MB\n",
                frame_cpu_ms, frame_ms, start_mb, end_mb);
    EXPECT_GE(frames_without_the_first, 2) << "frames were drawn while the atlas was built";
    if (MEASURED_AS_SHIPPED) {
        EXPECT_LE(frame_cpu_ms, 100.0);
        EXPECT_LE(end_mb - start_mb, 8.0);
    }
}

// A paste long enough that the atlas outgrows its texture: the texture takes
// the new size, and the lower part, beyond the old one, holds the glyphs put
// there (a texture left at the old size would take none of them).
TEST_F(TypingWindowTest, AnAtlasThatOutgrowsItsTextureIsDrawnFromTheLargerOne) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    frame();
    click(500.0F, 22.0F);
    for (int i = 0; i < 3; ++i) frame();
    const int height_before = ImGui::GetIO().Fonts->TexHeight;

    const std::vector<char32_t> typed = mixed_script_characters(800);
    ASSERT_EQ(typed.size(), 800U);
    for (std::size_t at = 0; at < typed.size(); at += 8) {  // a paste arrives a few characters an event
        std::string piece;
        for (std::size_t i = at; i < std::min(at + 8, typed.size()); ++i) ko::unicode::append_utf8(piece, typed[i]);
        type_text(piece.c_str());
        frame();
    }
    ASSERT_TRUE(frames_until([&] { return atlas_holds(typed); })) << "every character joins the atlas";
    frame();

    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ASSERT_GT(atlas.TexHeight, height_before) << "the paste was long enough to outgrow the texture";
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID)));
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    ASSERT_EQ(width, atlas.TexWidth);
    ASSERT_EQ(height, atlas.TexHeight);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));

    // Every typed glyph, at every size, that lies wholly beyond the old
    // height has ink in its place.
    int below = 0;
    for (const ImFont* font : atlas.Fonts) {
        for (char32_t c : typed) {
            const ImFontGlyph* glyph = font->FindGlyphNoFallback(static_cast<ImWchar>(c));
            if (glyph == nullptr || !glyph->Visible) continue;
            const auto texel = [](float at, int size) { return static_cast<int>(at * static_cast<float>(size)); };
            const int top = texel(glyph->V0, height);
            if (top < height_before) continue;
            below += 1;
            bool inked = false;
            for (int y = top; y < texel(glyph->V1, height) && !inked; ++y)
                for (int x = texel(glyph->U0, width); x < texel(glyph->U1, width) && !inked; ++x)
                    inked = rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x)) * 4 + 3] != 0;
            EXPECT_TRUE(inked) << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    EXPECT_GT(below, 0) << "some typed glyphs lie beyond the old height";
}

// An atlas taller than the largest texture the drawing context takes is not
// put into the font texture, which keeps the size and the glyphs of the atlas
// in use: text stays drawn rather than sampled from a texture of another shape.
TEST_F(TypingWindowTest, AnAtlasBeyondTheLargestTextureLeavesTheFontTextureAsItWas) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    frame();
    const ImFontAtlas& in_use = *ImGui::GetIO().Fonts;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ImFontAtlas too_tall;  // its pixels are never read: its size refuses it
    too_tall.TexWidth = in_use.TexWidth;
    too_tall.TexHeight = largest * 2;
    EXPECT_FALSE(refill_font_texture(in_use.TexID, in_use.TexWidth, in_use.TexHeight, too_tall));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(in_use.TexID)));
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    EXPECT_EQ(width, in_use.TexWidth);
    EXPECT_EQ(height, in_use.TexHeight);
}

// Ctrl+V as a script's chord sends it: the clipboard's text typed at once.
void paste(WindowSession& session, const std::string& text) {
    SDL_SetClipboardText(text.c_str());
    push_key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    session.frame();
    push_key(SDL_KEYDOWN, SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL);
    push_key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
    push_key(SDL_KEYUP, SDLK_v, SDL_SCANCODE_V, KMOD_NONE);
}

// One paste of many scripts at once, with characters no face carries (Han,
// Devanagari, an emoji beyond the toolkit's 16 bits) and one carried letter
// repeated: every carried character joins the atlas, and once they are in,
// no build starts again, neither for the characters no face has nor when the
// question is cleared and pasted anew.
TEST_F(TypingWindowTest, OneBigPasteJoinsWholeAndBuildsNothingMore) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    click(500.0F, 22.0F);
    const std::vector<char32_t> carried = mixed_script_characters(400);
    std::string text;
    for (char32_t c : carried) ko::unicode::append_utf8(text, c);
    text += " \u4e2d\u6587 \u0968 \U0001F600 ";
    for (int i = 0; i < 200; ++i) text += "\u04dc";
    const std::vector<char32_t> all = [&] {
        std::vector<char32_t> joined = carried;
        joined.push_back(U'\u04dc');
        return joined;
    }();
    const auto settled_atlas = [&] {
        EXPECT_TRUE(frames_until([&] { return atlas_holds(all); })) << "every carried character joins";
        EXPECT_TRUE(wait_for_workers(std::chrono::seconds(60)));
        frame();
        frame();
        return ImGui::GetIO().Fonts;
    };

    paste(*this, text);
    const ImFontAtlas* joined = settled_atlas();
    EXPECT_TRUE(app.question_text.starts_with(text.substr(0, text.find(' '))));
    EXPECT_NE(app.question_text.find("\u4e2d\u6587"), std::string::npos);
    EXPECT_FALSE(atlas_holds({U'\u4e2d'}));
    EXPECT_EQ(settled_atlas(), joined) << "nothing built again for characters no face has";

    push_key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    push_key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    push_key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    push_key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
    frame();
    press(SDLK_DELETE, SDL_SCANCODE_DELETE);
    ASSERT_TRUE(frames_until([&] { return app.question_text.empty(); }));
    paste(*this, text);
    ASSERT_TRUE(frames_until([&] { return !app.question_text.empty(); }));
    EXPECT_EQ(settled_atlas(), joined) << "characters deleted and typed again are held already";
}

}  // namespace
}  // namespace korvel::desktop
