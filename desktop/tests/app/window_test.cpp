// The window itself, offscreen: started, drawn, read back by pixel, closed.
// Skipped where no video driver can start. The frames are kept as PNG files in
// the test's working directory for review.
#include <imgui_internal.h>

#include <cstdio>

#include "search/search_model.h"
#include "window_session.h"

namespace korvel::desktop {
namespace {

struct Pixel {
    int x, y;
};

// The pixels lie row by row, four bytes each, so in a frame 1320 wide the point (1310, 850) starts
// at byte (850 * 1320 + 1310) * 4 = 4493240. The index is not checked, so the point must lie
// inside the frame. The frame's own alpha is dropped and 255 returned.
Rgba at(const Screenshot& shot, Pixel p) {
    const std::size_t i = (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(shot.width) +
                           static_cast<std::size_t>(p.x)) *
                          4;
    return Rgba{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], 255};
}

// Eight chars hold the hash sign, six hex digits and the closing zero exactly; alpha is left out,
// so colours compare as text like "#f5f4f8" and a failure prints both readably.
std::string hex(Rgba c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

using WindowTest = WindowSession;

// Points inside each panel that no text or widget covers at 1320 x 860.
constexpr Pixel PAGE_CORNER{1310, 850};
constexpr Pixel SIDE_PANEL_FOOT{60, 850};
constexpr Pixel TOP_BAR_EDGE{1314, 4};

TEST_F(WindowTest, TheLightOverview) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    Screenshot shot = settled_frame();
    keep(shot, "window_overview_light.png");
    // The sample points are fixed for one window size, so a frame of another size ends the test
    // here, before at() would read a wrong place or past the buffer.
    ASSERT_EQ(shot.width, WINDOW_WIDTH);
    ASSERT_EQ(shot.height, WINDOW_HEIGHT);
    EXPECT_EQ(hex(at(shot, PAGE_CORNER)), "#f5f4f8");
    EXPECT_EQ(hex(at(shot, SIDE_PANEL_FOOT)), "#eeecf3");
    EXPECT_EQ(hex(at(shot, TOP_BAR_EDGE)), "#eeecf3");
    // No page was asked for in the launch options, so the view is still the home one.
    EXPECT_TRUE(std::holds_alternative<HomeView>(window->app().view));
}

TEST_F(WindowTest, TheDarkOverview) {
    open({.theme = "dark"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    Screenshot shot = settled_frame();
    keep(shot, "window_overview_dark.png");
    EXPECT_EQ(hex(at(shot, PAGE_CORNER)), "#121117");
    EXPECT_EQ(hex(at(shot, SIDE_PANEL_FOOT)), "#17161d");
}

TEST_F(WindowTest, TheAboutWindow) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    window->app().about_open = true;
    Screenshot shot = settled_frame();
    keep(shot, "window_about_light.png");
    // Drawing three frames must leave the flag set; only then does the sampled pixel belong to the
    // about window.
    EXPECT_TRUE(window->app().about_open);
    // The window's own fill, white in the light theme, at the screen's centre.
    EXPECT_EQ(hex(at(shot, {WINDOW_WIDTH / 2 + 150, WINDOW_HEIGHT / 2})), "#ffffff");
}

TEST_F(WindowTest, TheAboutWindowClosesWithItsCloseButton) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    window->app().about_open = true;
    (void)settled_frame();
    // ImGui hashes a name from "###" on, so this finds the window whatever title stands before it,
    // but only once a frame has drawn it.
    ImGuiWindow* about = ImGui::FindWindowByName("###about");
    ASSERT_NE(about, nullptr);
    // The close button sits at the title bar's right end, as tall as the bar.
    const ImRect bar = about->TitleBarRect();
    // The button is a square as tall as the bar, so half the height in from the right and down
    // from the top is its centre: for a bar 20 high, 10 and 10.
    const float half = bar.GetHeight() / 2.0F;
    const ImVec2 button(bar.Max.x - half, bar.Min.y + half);
    // Hover, press and release take a frame each. They are separate calls rather than click() so
    // that the flag can be checked between press and release.
    pointer(button.x, button.y, false);
    pointer(button.x, button.y, true);
    EXPECT_TRUE(window->app().about_open) << "a press alone does not close it";
    pointer(button.x, button.y, false);
    EXPECT_FALSE(window->app().about_open) << "closed at the end of the frame it was let go in";
}

TEST_F(WindowTest, OpeningAPageComputesItsWorkedExample) {
    open({.open = "industrial_engineering/ie_eoq", .theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    // Opening the page has by itself sent one request, and no frame has been drawn yet.
    EXPECT_EQ(app.request_counter, 1U);
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_TRUE(open_page(app)->busy);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The deadline keeps a stuck computation from hanging the test; the check after the loop then
    // fails instead.
    while (open_page(app)->busy && std::chrono::steady_clock::now() < deadline) {
        window->handle_events(50);
        window->draw_frame();
    }
    EXPECT_FALSE(open_page(app)->busy);
    ASSERT_TRUE(open_page(app)->result.has_value());
    EXPECT_EQ(open_page(app)->result->outcome, "SOLVED");
    keep(settled_frame(), "window_eoq_light.png");
}

TEST_F(WindowTest, TheKeyboardDrivesTheSearch) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    press(SDLK_k, SDL_SCANCODE_K, KMOD_LCTRL);
    frame();
    EXPECT_FALSE(app.focus_search) << "served by the side panel";
    // One more frame passes before the text is queued, since typed text reaches only a field that
    // already has the focus.
    frame();
    type_text("order quantity");
    frame();
    EXPECT_EQ(app.search_text, "order quantity");
    // The same search run directly gives the expected order; three hits are needed because hits[2]
    // is read below.
    std::vector<CapabilityHit> hits = search_model(app.search_text, 60);
    ASSERT_GE(hits.size(), 3U);
    EXPECT_EQ(app.selected_hit, 0U);
    // Each press moves the selection one hit down, from 0 to 1 to 2, so Return must open the third
    // hit.
    press(SDLK_DOWN, SDL_SCANCODE_DOWN);
    frame();
    press(SDLK_DOWN, SDL_SCANCODE_DOWN);
    frame();
    EXPECT_EQ(app.selected_hit, 2U);
    keep(settled_frame(), "window_search_light.png");
    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    frame();
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_EQ(open_page(app)->key, hits[2].key);
    // Typing and moving the selection sent no request; only opening the page did.
    EXPECT_EQ(app.request_counter, 1U);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (open_page(app)->busy && std::chrono::steady_clock::now() < deadline) {
        window->handle_events(50);
        window->draw_frame();
    }
}

}  // namespace
}  // namespace korvel::desktop
