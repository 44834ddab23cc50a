// A capability page in the window, offscreen: computed, drawn, read back by
// pixel; a question and a theme switch on the same window. Skipped where no
// video driver can start. The frames are kept as PNG files for review.
#include "operations/question_flow.h"
#include "pages/top_bar.h"
#include "window_session.h"

namespace korvel::desktop {
namespace {

using CapabilityWindowTest = WindowSession;

// Follows one page from opening to answer, checking first the stored result, then the figures'
// textures, and last the colours in the drawn frame.
TEST_F(CapabilityWindowTest, TheQueuePageInTheDarkTheme) {
    open({.open = "industrial_engineering/ie_mm1_queue", .theme = "dark"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_TRUE(open_page(app)->busy);
    keep(settled_frame(), "capability_mm1_opened_dark.png");  // busy, or already answered

    until_answered();
    const CapabilityForm& page = *open_page(app);
    ASSERT_TRUE(page.result);
    EXPECT_EQ(page.result->outcome, "SOLVED");
    // The worked example has arrival rate 2 and service rate 3. So utilization is 2/3, L is (2/3)
    // / (1/3) = 2, Lq is 2 - 2/3 = 1.33333, W is 1 / (3 - 2) = 1, Wq is 2/3 and p0 is 1/3.
    const std::pair<const char*, const char*> rows[] = {
        {"utilization", "0.666667"}, {"L", "2"},        {"Lq", "1.33333"}, {"W", "1"},
        {"Wq", "0.666667"},          {"p0", "0.333333"}};
    // Stops the test on a different count, since the loop below indexes both lists together; the
    // order of the rows is checked as well.
    ASSERT_EQ(page.result->rows.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(page.result->rows[i].name, rows[i].first);
        EXPECT_EQ(page.result->rows[i].value_text, rows[i].second);
    }
    EXPECT_EQ(page.result->rows[0].exact_text, "0.666666666667");
    EXPECT_FALSE(page.figures.empty()) << "the queue's figures";
    for (const ShownFigure& figure : page.figures)
        EXPECT_EQ(figure.texture != nullptr, figure.figure.pixels != nullptr)
            << figure.figure.title;

    Screenshot answered = settled_frame();
    keep(answered, "capability_mm1_dark.png");
    EXPECT_GT(count_colour(answered, COMPUTE_PINK), 0U);
    EXPECT_GT(count_colour(answered, ANSWER_GREEN), 0U)
        << "the caption \"Answer\" in the success colour";
}

TEST_F(CapabilityWindowTest, AQuestionThenResetThenAThemeSwitch) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    app.question_text = "M/M/1 queue with lambda = 2, service rate = 3.";
    submit_question(app);
    ASSERT_TRUE(app.last_reading);
    // Later checks compare with this count, so they show that nothing further started, whatever
    // number the question itself led to.
    const std::uint64_t after_question = app.request_counter;
    until_answered();
    keep(settled_frame(), "capability_question_light.png");
    EXPECT_EQ(app.request_counter, after_question) << "drawing alone starts nothing";

    app.question_text = "hello there";
    submit_question(app);
    // An unread question starts no computation, so there is no answer to wait for here.
    ASSERT_TRUE(app.unread_question);
    keep(settled_frame(), "capability_unread_light.png");
    EXPECT_EQ(app.request_counter, after_question);

    switch_theme(app);
    // A fixed number of rounds gives the switch time to show; the test does not wait for redrawn
    // figures.
    for (int i = 0; i < 20; ++i) {
        window->handle_events(20);
        window->draw_frame();
    }
    keep(settled_frame(), "capability_question_dark.png");
    EXPECT_EQ(app.request_counter, after_question) << "a theme switch is no computation";
}

TEST_F(CapabilityWindowTest, EnterInAFieldComputesOnceTabbingOutNever) {
    open({.open = "industrial_engineering/ie_mm1_queue", .theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    until_answered();
    // The counts of 2 and 3 further down build on this one, so the test stops here if it is off.
    ASSERT_EQ(app.request_counter, 1U);

    app.focus_input = "arrival_rate";
    frame();
    EXPECT_FALSE(app.focus_input) << "a focus request lives one frame";
    // One more frame, so that the field is active before the keys come.
    frame();
    // The example "2" is removed from its end and "1" typed in its place.
    press(SDLK_END, SDL_SCANCODE_END);
    press(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    type_text("1");
    frame();
    EXPECT_EQ(open_page(app)->form.inputs.front().value, "1");
    EXPECT_EQ(app.request_counter, 1U) << "an edit alone computes nothing";
    press(SDLK_TAB, SDL_SCANCODE_TAB);
    EXPECT_EQ(app.request_counter, 1U) << "tabbing out computes nothing";

    // Tab has moved the focus away, so the field must ask for it again before Enter can count as
    // pressed inside it.
    app.focus_input = "arrival_rate";
    frame();
    frame();
    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(app.request_counter, 2U) << "Enter in the field: one computation";
    until_answered();
    // The edited value was used: arrival rate 1 over service rate 3.
    EXPECT_EQ(open_page(app)->result->rows.front().value_text, "0.333333");

    press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL);
    EXPECT_EQ(app.request_counter, 3U) << "Ctrl+Enter computes the page";
    until_answered();
}

}  // namespace
}  // namespace korvel::desktop
