// Keys tapped faster than the frames come: a press and its release that
// arrive between two frames, as a quick typist or a script sends them.
#include "window_session.h"

namespace korvel::desktop {
namespace {

using KeyTapsWindowTest = WindowSession;

void tap(SDL_Keycode key, SDL_Scancode code) {
    push_key(SDL_KEYDOWN, key, code, KMOD_NONE);
    push_key(SDL_KEYUP, key, code, KMOD_NONE);
}

TEST_F(KeyTapsWindowTest, BackspaceAndEnterTappedInOneFrameBothCount) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    click(500.0F, 22.0F);
    for (const char* part : {"M/M/1 queue with lambda = 2, ", "service rate = 3.x"})
        type_text(part);
    frame();
    ASSERT_EQ(app.question_text, "M/M/1 queue with lambda = 2, service rate = 3.x");

    tap(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    tap(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(frames_until([&] { return app.last_reading.has_value(); }))
        << "Enter was not seen";
    EXPECT_EQ(app.question_text, "M/M/1 queue with lambda = 2, service rate = 3.");
    EXPECT_EQ(app.request_counter, 1U);
    until_answered();
    EXPECT_EQ(open_page(app)->key, "ie_mm1_queue");
}

TEST_F(KeyTapsWindowTest, CtrlATappedInOneFrameSelectsAll) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    click(500.0F, 22.0F);
    type_text("an old question");
    frame();
    push_key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    push_key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    push_key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    push_key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
    type_text("new");
    EXPECT_TRUE(frames_until([&] { return !window->wants_next_frame(); }));
    EXPECT_EQ(app.question_text, "new") << "the selection was typed over";
}

// Ctrl's press handed over in one frame, then the key's press, Ctrl's release
// and the key's release arriving together: the shape a script's chord takes
// when its key comes a few milliseconds after Ctrl.
void chord_released_together(WindowSession& session, SDL_Keycode key, SDL_Scancode code) {
    push_key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    session.frame();
    push_key(SDL_KEYDOWN, key, code, KMOD_LCTRL);
    push_key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
    push_key(SDL_KEYUP, key, code, KMOD_NONE);
}

TEST_F(KeyTapsWindowTest, ChordsWhoseReleasesComeTogetherStillAct) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    click(500.0F, 22.0F);
    const auto settle = [&] {
        return frames_until([&] { return !window->wants_next_frame(); });
    };
    const auto clipboard = [] {
        char* text = SDL_GetClipboardText();
        std::string kept = text != nullptr ? text : "";
        SDL_free(text);
        return kept;
    };
    struct ChordCase {
        SDL_Keycode key;
        SDL_Scancode code;
        const char* typed_after;
        const char* field;
        const char* clipboard;
    };
    // Each starts from "an old question" all selected, "kept" on the clipboard.
    const ChordCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, "new", "new", "kept"},
        {SDLK_c, SDL_SCANCODE_C, "", "an old question", "an old question"},
        {SDLK_x, SDL_SCANCODE_X, "", "", "an old question"},
        {SDLK_v, SDL_SCANCODE_V, "", "kept", "kept"},
        {SDLK_z, SDL_SCANCODE_Z, "", "an old questio", "kept"},  // the last letter typed taken back
    };
    for (const ChordCase& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        SDL_SetClipboardText("kept");
        chord_released_together(*this, SDLK_a, SDL_SCANCODE_A);
        type_text("an old question");
        ASSERT_TRUE(settle());
        ASSERT_EQ(app.question_text, "an old question");
        chord_released_together(*this, SDLK_a, SDL_SCANCODE_A);
        ASSERT_TRUE(settle());
        chord_released_together(*this, c.key, c.code);
        if (*c.typed_after != '\0') type_text(c.typed_after);
        ASSERT_TRUE(settle());
        EXPECT_EQ(app.question_text, c.field);
        EXPECT_EQ(clipboard(), c.clipboard);
    }
}

}  // namespace
}  // namespace korvel::desktop
