/*
 * Checks how launch options become the first state of the application. The theme choice and the
 * splitting of the open target are tested as plain functions. The fixture tests then build an app
 * or apply options to one, and look at the view, the palette and the request counter, which shows
 * whether a computation was started.
 */
#include "shell/create_app.h"

#include <gtest/gtest.h>

#include "operations/worker_fixtures.h"
#include "theme/theme.h"
#include "theme/toolkit_fixture.h"

namespace korvel::desktop {
namespace {

TEST(ChosenTheme, OnlyTheExactWordsChoose) {
    EXPECT_TRUE(chosen_theme("dark"));
    EXPECT_FALSE(chosen_theme("light"));
    // The match is on the whole word and its case, so these fall back to the toolkit's default
    // just as a missing option does.
    for (const char* other : {"Dark", "LIGHT", "", "dim"})
        EXPECT_EQ(chosen_theme(other), TOOLKIT_DEFAULT_DARK);
    EXPECT_EQ(chosen_theme(std::nullopt), TOOLKIT_DEFAULT_DARK);
}

TEST(SplitOpenTarget, AtTheFirstSlash) {
    struct Case {
        const char* value;
        const char* model;
        const char* key;
    };
    // Only the first slash splits: "industrial_engineering/ie_eoq/x" keeps "ie_eoq/x" as its key,
    // and a leading slash leaves the model empty.
    for (const Case& c :
         {Case{"industrial_engineering", "industrial_engineering", ""},
          Case{"industrial_engineering/", "industrial_engineering", ""},
          Case{"industrial_engineering/ie_eoq", "industrial_engineering", "ie_eoq"},
          Case{"industrial_engineering/ie_eoq/x", "industrial_engineering", "ie_eoq/x"},
          Case{"/ie_eoq", "", "ie_eoq"}}) {
        SCOPED_TRACE(c.value);
        OpenTarget target = split_open_target(c.value);
        EXPECT_EQ(target.model, c.model);
        EXPECT_EQ(target.key, c.key);
    }
}

using CreateApp = testing::ToolkitTest;

TEST_F(CreateApp, WithoutOptionsTheHomeViewAndNothingStarted) {
    std::unique_ptr<DesktopApp> app = create_app({}, [] {});
    EXPECT_TRUE(std::holds_alternative<HomeView>(app->view));
    EXPECT_EQ(app->dark, TOOLKIT_DEFAULT_DARK);
    EXPECT_EQ(app->request_counter, 0U);
    EXPECT_TRUE(app->search_text.empty());
    EXPECT_TRUE(app->question_text.empty());
    EXPECT_EQ(app->selected_hit, 0U);
    EXPECT_FALSE(app->about_open || app->focus_search || app->scroll_to_top);
}

TEST_F(CreateApp, TheAskedThemeIsApplied) {
    std::unique_ptr<DesktopApp> light = create_app({.theme = "light"}, [] {});
    EXPECT_FALSE(light->dark);
    // A copy, because GetStyle returns a reference to the live style; a reference would compare
    // the dark palette with itself below.
    ImGuiStyle light_style = ImGui::GetStyle();
    std::unique_ptr<DesktopApp> dark = create_app({.theme = "dark"}, [] {});
    EXPECT_TRUE(dark->dark);
    EXPECT_NE(light_style.Colors[ImGuiCol_Text].x, ImGui::GetStyle().Colors[ImGuiCol_Text].x);
}

struct OpenCase {
    const char* open;
    int view;  // index of the PageView alternative
    std::uint64_t counter;
};

TEST_F(CreateApp, OpenTable) {
    // A model alone starts no computation, a model with a matching key starts one, and a key or
    // model that does not match exactly, case included, leaves view 0 and the counter at 0.
    const OpenCase cases[] = {
        {"industrial_engineering", 1, 0},        {"industrial_engineering/", 1, 0},
        {"industrial_engineering/ie_eoq", 2, 1}, {"industrial_engineering/ie_eoq/x", 0, 0},
        {"Industrial_Engineering/ie_eoq", 0, 0}, {"other/ie_eoq", 0, 0},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.open);
        testing::CountedApp counted;
        apply_launch_options(counted.app, {.open = c.open});
        EXPECT_EQ(static_cast<int>(counted.app.view.index()), c.view);
        EXPECT_EQ(counted.app.request_counter, c.counter);
        if (c.counter > 0) {
            EXPECT_TRUE(open_page(counted.app)->busy);
        }
        // Waits for the worker this case may have started before counted goes out of scope at the
        // end of the pass.
        EXPECT_TRUE(counted.wait_for_workers(static_cast<int>(c.counter)));
    }
}

TEST_F(CreateApp, AQuestionWinsOverAPageToOpen) {
    DesktopApp app;
    apply_launch_options(app,
                         {.open = "industrial_engineering/ie_eoq", .ask = "  what is the eoq "});
    // The question keeps its outer spaces, and the counter at 0 shows that the page's computation
    // was not started.
    EXPECT_EQ(app.question_text, "  what is the eoq ");
    EXPECT_EQ(app.request_counter, 0U);
}

}  // namespace
}  // namespace korvel::desktop
