// Driving the window offscreen as a user would: keys and typed text through
// SDL's queue, the pointer through the window, frames read back by pixel and
// by the texts they drew. Skipped where no video driver can start (under CI,
// where one must, that fails).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image_write.h>

#include "operations/worker_thread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shell/window_runner.h"
#include "theme/palette.h"

namespace korvel::desktop {

inline std::size_t count_colour(const Screenshot& shot, Rgba colour) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
        if (shot.rgba[i] == colour.r && shot.rgba[i + 1] == colour.g &&
            shot.rgba[i + 2] == colour.b)
            count += 1;
    return count;
}

// A frame kept for review in the build's folder of renders, whatever folder
// the test runs from; the comparison with the program under Xvfb reads it there.
inline void keep(const Screenshot& shot, const char* name) {
    const std::filesystem::path folder = KO_RENDERS_DIR;
    std::error_code made;  // another test may make the folder at the same moment
    std::filesystem::create_directories(folder, made);
    stbi_write_png((folder / name).c_str(), shot.width, shot.height, 4, shot.rgba.data(),
                   shot.width * 4);
}

inline void push_key(Uint32 type, SDL_Keycode key, SDL_Scancode code, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

inline void type_text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    SDL_PushEvent(&event);
}

// The characters of every glyph the last frame drew, in drawing order, with
// a line break where a new draw list starts. Spaces draw no glyph, so they are
// not in it. A glyph is known by the top-left corner of its place in the font
// atlas, which is where a text quad's first vertex takes its colour from.
inline std::string drawn_glyphs() {
    std::map<std::pair<float, float>, unsigned> by_corner;
    for (const ImFont* font : ImGui::GetIO().Fonts->Fonts)
        for (const ImFontGlyph& glyph : font->Glyphs)
            if (glyph.Visible) by_corner[{glyph.U0, glyph.V0}] = glyph.Codepoint;
    std::string text;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; data != nullptr && l < data->CmdListsCount; ++l) {
        const ImVector<ImDrawVert>& vertices = data->CmdLists[l]->VtxBuffer;
        for (int v = 0; v + 3 < vertices.Size;) {
            auto glyph = by_corner.find({vertices[v].uv.x, vertices[v].uv.y});
            if (glyph == by_corner.end()) {
                v += 1;
                continue;
            }
            const unsigned c = glyph->second;
            if (c < 0x80) {
                text += static_cast<char>(c);
            } else if (c < 0x800) {
                text += static_cast<char>(0xC0 | (c >> 6));
                text += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                text += static_cast<char>(0xE0 | (c >> 12));
                text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (c & 0x3F));
            }
            v += 4;
        }
        text += '\n';
    }
    return text;
}

// The text as drawn_glyphs() holds it.
inline std::string without_spaces(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ') kept += c;
    return kept;
}

struct WindowSession : ::testing::Test {
    std::unique_ptr<Window> window;
    std::string skipped;
    std::optional<std::string> driver_before;

    // The driver chosen for this test only: a later test of the same program
    // that runs the program's main must not find a window it can open.
    void TearDown() override {
        // Workers a test left computing or drawing end before the next test
        // and before the program's exit tears the libraries down under them.
        EXPECT_TRUE(wait_for_workers(std::chrono::seconds(60)));
        window.reset();
        if (driver_before)
            setenv("SDL_VIDEODRIVER", driver_before->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

    void open(LaunchOptions options) {
        if (const char* before = std::getenv("SDL_VIDEODRIVER")) driver_before = before;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto opened = Window::open(options);
        if (opened) {
            window = std::move(*opened);
            return;
        }
        skipped = opened.error();
        // CI has a driver: a window that does not open there is a fault, never a skip.
        if (const char* ci = std::getenv("CI"); ci != nullptr && std::string_view(ci) == "true")
            ADD_FAILURE() << "no window under CI: " << skipped;
    }

    // Frames until the open page has its answer.
    void until_answered() {
        DesktopApp& app = window->app();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (open_page(app) != nullptr && open_page(app)->busy &&
               std::chrono::steady_clock::now() < deadline) {
            window->handle_events(20);
            window->draw_frame();
        }
        ASSERT_NE(open_page(app), nullptr);
        ASSERT_FALSE(open_page(app)->busy);
    }

    void frame(Screenshot* shot = nullptr) {
        window->handle_events(0);
        window->draw_frame(shot);
    }

    // One frame with the pointer at (x, y) of the window, the left button
    // held or not; the frames after it see no pointer.
    void pointer(float x, float y, bool held) {
        window->point(x, y, held);
        frame();
        window->release_pointer();
    }

    // The glyphs one frame drew.
    std::string frame_texts() {
        window->handle_events(0);
        window->draw_frame();
        return drawn_glyphs();
    }

    // Down in one frame, up in the next: the toolkit sees key states only.
    void press(SDL_Keycode key, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        push_key(SDL_KEYDOWN, key, code, mod);
        frame();
        push_key(SDL_KEYUP, key, code, mod);
        frame();
    }

    // A click of the primary button, then the pointer rests where it was.
    void click(float x, float y) {
        window->point(x, y, false);
        frame();
        window->point(x, y, true);
        frame();
        window->point(x, y, false);
        frame();
    }

    // Frames, as the main loop draws them, until `done` or a few seconds passed.
    template <typename Done>
    bool frames_until(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) frame();
        return done();
    }

    Screenshot settled_frame() {
        Screenshot shot;
        for (int i = 0; i < 3; ++i) {
            window->handle_events(0);
            window->draw_frame(i == 2 ? &shot : nullptr);
        }
        return shot;
    }
};

inline constexpr Rgba COMPUTE_PINK{0xe0, 0x30, 0x6f, 255};
inline constexpr Rgba ANSWER_GREEN{0x3d, 0xd6, 0x9b, 255};

}  // namespace korvel::desktop
