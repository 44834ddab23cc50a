// What a user reads on the launch views, taken from the glyphs the window drew
// while the central page is scrolled from its top to its end. The top of each
// view is kept as a PNG file before the pointer moves, for review and for the
// comparison with the program on a real X server.
#include <string>
#include <vector>

#include "window_session.h"

namespace korvel::desktop {
namespace {

struct CapabilityTextsTest : WindowSession {
    // The glyphs of each frame from the top of the central page to its end.
    std::vector<std::string> scrolled_frames() {
        std::vector<std::string> frames{frame_texts()};
        for (int i = 0; i < 30; ++i) {
            window->point(900.0F, 500.0F, false, -2.0F);
            frames.push_back(frame_texts());
        }
        window->point(900.0F, 500.0F, false, 60.0F);  // back to the top
        frame();
        return frames;
    }

    // Each line must show whole in one frame, spaces aside.
    static void expect_shown(const std::vector<std::string>& frames,
                             const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::string glyphs = without_spaces(line);
            bool found = false;
            for (const std::string& f : frames)
                found = found || f.find(glyphs) != std::string::npos;
            EXPECT_TRUE(found) << line;
        }
    }
};

TEST_F(CapabilityTextsTest, TheQueuePageAnsweredInTheDarkTheme) {
    open({.open = "industrial_engineering/ie_mm1_queue", .theme = "dark"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    until_answered();
    const std::vector<std::string> frames = scrolled_frames();
    expect_shown(frames,
                 {
                     "INDUSTRIAL ENGINEERING AND SUPPLY CHAIN · QUEUEING",
                     "M/M/1 queue",
                     "HOLDS WHEN",
                     "Poisson arrivals, exponential service, FCFS, infinite queue",
                     "Fill in the inputs (prefilled with a worked example), then press Compute.",
                     "Runs on this computer, offline.",
                     "Answer",
                     "utilization = 0.666667",
                     "L = 2",
                     "Lq = 1.33333",
                     "W = 1",
                     "Wq = 0.666667",
                     "p0 = 0.333333",
                     "Copy",
                     "M/M/1 queue: rho = lambda/mu,",
                     "Assumes: arrival_rate < service_rate; Poisson arrivals, exponential service, "
                     "FCFS, infinite queue",
                     "Computed in",
                     "on this computer.",
                     "FIGURES FOR THESE INPUTS",
                 });
    // The typeset maths, glyph by glyph in the order the typesetter paints
    // them (a fraction's numerator before its denominator, a subscript after
    // its base). A formula shown as text would read "rho = lambda/mu". The
    // first condition names its inputs as the form does, underscores kept.
    expect_shown(frames, {"ρ=λμ,L=ρ1−ρ,W=1μ−λ,Lq=ρ21−ρ", "•arrival_rate<service_rate"});
}

TEST_F(CapabilityTextsTest, BreakEvenShowsTheDefaultHintOfItsOptionalField) {
    open({.open = "industrial_engineering/ie_break_even", .theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    until_answered();
    keep(settled_frame(), "capability_break_even_light.png");
    expect_shown(scrolled_frames(), {"target_profit", "leave empty for the default"});
}

TEST_F(CapabilityTextsTest, AQuestionReadFromTheCommandLine) {
    open({.theme = "light", .ask = "M/M/1 queue with lambda = 2, service rate = 3."});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    until_answered();
    keep(settled_frame(), "capability_ask_light.png");
    expect_shown(scrolled_frames(),
                 {
                     "Read as: M/M/1 queue",
                     "Your question: M/M/1 queue with lambda = 2, service rate = 3.",
                     "Read from the question: arrival_rate = 2",
                     "service_rate = 3",
                     "utilization = 0.666667",
                 });
}

TEST_F(CapabilityTextsTest, AQuestionNoModelReads) {
    open({.theme = "light", .ask = "hello there"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    ASSERT_TRUE(app.unread_question);
    keep(settled_frame(), "capability_ask_unread_light.png");
    const std::vector<std::string> frames = scrolled_frames();
    expect_shown(frames,
                 {
                     "Not read",
                     "Your question: hello there",
                     "No model reads this question. Try other words, use a worked example's "
                     "wording, or search on the left.",
                 });
    if (!app.unread_question->closest.empty()) {
        expect_shown(frames, {"Closest capabilities:"});
        const CapabilityHit& first = app.unread_question->closest.front();
        expect_shown(frames, {first.name + " (" + first.model_display + ")"});
    }
    EXPECT_EQ(app.request_counter, 0U);
}

}  // namespace
}  // namespace korvel::desktop
