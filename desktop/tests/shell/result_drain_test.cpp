/*
 * Checks which worker messages drain_results applies to the open page and which it drops. The
 * fixture opens a page, started() plays the beginning of a computation, and the tests put messages
 * into the app's channel by hand before calling drain(). A message is judged by the numbers it was
 * stamped with: the request counter tells computations apart, the page generation tells pages
 * apart, and the figures generation ties a re-render to the figures it was made from. Most tests
 * therefore turn on when a message is built, not only on when it is sent.
 */
#include "shell/result_drain.h"

#include <gtest/gtest.h>

#include "operations/open_capability.h"
#include "operations/worker_fixtures.h"

namespace korvel::desktop {
namespace {

using testing::figure_named;

// Only the exact outcome "SOLVED" sets solved; "INVALID_INPUT", for one, gives an unsolved result.
ResultView result_named(std::string outcome) {
    ResultView view;
    view.outcome = std::move(outcome);
    view.solved = view.outcome == "SOLVED";
    return view;
}

// Keeps the page's order, so comparing the list checks the order and number of figures as well as
// their names.
std::vector<std::string> slugs(const CapabilityForm& page) {
    std::vector<std::string> out;
    for (const ShownFigure& shown : page.figures)
        out.push_back(shown.figure.slug);
    return out;
}

// A page opened without computing, then marked as computing, as start_compute
// does, without starting a worker: the tests send the workers' messages.
struct DrainTest : ::testing::Test {
    DesktopApp app;

    void SetUp() override {
        open_capability(app, "industrial_engineering", "ie_break_even", false);
    }

    // The returned number is current until the next call, which makes every earlier one outdated.
    // A page must be open, as open_page's result is dereferenced.
    std::uint64_t started() {
        app.request_counter += 1;
        open_page(app)->busy = true;
        return app.request_counter;
    }

    void send_computed(std::uint64_t counter, std::string outcome, std::vector<FigureImage> figures,
                       bool dark = false) {
        // The page generation is read at sending, so a test that opens another page in between has
        // to build its message itself.
        app.result_sender.send(ComputedMessage{result_named(std::move(outcome)), std::move(figures),
                                               counter, app.page_generation, dark});
    }

    // What a theme switch hands its worker, sent back unchanged but for the palette.
    RerenderedMessage rerender_now(bool dark) {
        // Stamped with the numbers of this moment: calling it before or after started() decides
        // which computation the re-render appears to belong to.
        RerenderedMessage message{
            {}, app.request_counter, app.page_generation, app.figures_generation, dark};
        for (const ShownFigure& shown : open_page(app)->figures)
            message.figures.push_back(shown.figure);
        return message;
    }

    void drain() { drain_results(app, &figures_without_textures); }
};

TEST_F(DrainTest, AnEmptyChannelChangesNothing) {
    // A computation is under way but nothing has been sent, so draining must not clear the busy
    // mark.
    started();
    drain();
    EXPECT_TRUE(open_page(app)->busy);
    EXPECT_FALSE(open_page(app)->result.has_value());
}

TEST_F(DrainTest, ACurrentComputationIsApplied) {
    std::uint64_t counter = started();
    send_computed(counter, "SOLVED", {figure_named("a"), figure_named("b")}, true);
    drain();
    const CapabilityForm& page = *open_page(app);
    EXPECT_FALSE(page.busy);
    EXPECT_EQ(page.result->outcome, "SOLVED");
    EXPECT_EQ(slugs(page), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(page.figures_dark);
}

TEST_F(DrainTest, AFigureWithoutPixelsKeepsItsPlace) {
    std::uint64_t counter = started();
    FigureImage blank = figure_named("b");
    // The blank figure is the middle one, so dropping it would show as "a", "c".
    blank.pixels = nullptr;
    send_computed(counter, "SOLVED", {figure_named("a"), blank, figure_named("c")});
    drain();
    EXPECT_EQ(slugs(*open_page(app)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(open_page(app)->figures[1].figure.pixels, nullptr);
}

TEST_F(DrainTest, TheNewerComputationWinsWhateverTheOrder) {
    std::uint64_t first = started();
    std::uint64_t second = started();
    send_computed(first, "SOLVED", {figure_named("old")});
    drain();
    EXPECT_TRUE(open_page(app)->busy) << "busy until the second answers";
    EXPECT_FALSE(open_page(app)->result.has_value());
    // Now the newer answer comes first and the older one after it in the same drain; the late one
    // must not overwrite the result or bring its figure back.
    send_computed(second, "INVALID_INPUT", {});
    send_computed(first, "SOLVED", {figure_named("old")});
    drain();
    EXPECT_FALSE(open_page(app)->busy);
    EXPECT_EQ(open_page(app)->result->outcome, "INVALID_INPUT");
    EXPECT_TRUE(open_page(app)->figures.empty());
}

TEST_F(DrainTest, AMessageArrivingOnAnOverviewIsGoneForGood) {
    std::uint64_t counter = started();
    // The page is set aside whole, and the counter still matches when it returns. The first drain
    // must take the message off the channel though no page is there, or the second would apply it.
    auto page = std::move(std::get<std::unique_ptr<CapabilityForm>>(app.view));
    app.view = HomeView{};
    send_computed(counter, "SOLVED", {});
    drain();
    app.view = std::move(page);
    drain();
    EXPECT_FALSE(open_page(app)->result.has_value());
}

TEST_F(DrainTest, ARerenderReplacesOnlyTheFigures) {
    send_computed(started(), "SOLVED", {figure_named("a", 10)});
    drain();
    RerenderedMessage rerendered = rerender_now(true);
    // The first byte changes from 10 to 200, which tells the new picture from the old one under
    // the same slug.
    rerendered.figures[0].pixels = testing::figure_named("a", 200).pixels;
    app.result_sender.send(std::move(rerendered));
    drain();
    const CapabilityForm& page = *open_page(app);
    EXPECT_EQ(page.result->outcome, "SOLVED");
    EXPECT_FALSE(page.busy);
    EXPECT_TRUE(page.figures_dark);
    EXPECT_EQ(page.figures[0].figure.pixels->rgba[0], 200);
}

TEST_F(DrainTest, ARerenderThenAComputationInOneFrameBothApply) {
    send_computed(started(), "SOLVED", {figure_named("a")});
    drain();
    std::uint64_t counter = started();
    // The switch came before this computation started, so it carries the same counter.
    app.result_sender.send(rerender_now(true));
    send_computed(counter, "SOLVED", {figure_named("new")});
    drain();
    // The computation was sent last, so its figures and its light palette are what remains.
    EXPECT_EQ(slugs(*open_page(app)), std::vector<std::string>{"new"});
    EXPECT_FALSE(open_page(app)->figures_dark);
}

TEST_F(DrainTest, ARerenderBeforeANewerComputationIsDropped) {
    send_computed(started(), "SOLVED", {figure_named("a")});
    drain();
    // Built before started(), so it carries the older counter and is dropped although it is sent
    // last.
    RerenderedMessage rerendered = rerender_now(true);
    std::uint64_t counter = started();
    send_computed(counter, "SOLVED", {figure_named("new")});
    app.result_sender.send(std::move(rerendered));
    drain();
    EXPECT_EQ(slugs(*open_page(app)), std::vector<std::string>{"new"});
    EXPECT_FALSE(open_page(app)->figures_dark) << "the palette the computation started with";
}

// A theme switch while a computation runs re-renders the figures still shown;
// once that computation's answer is accepted, those older figures must not
// come back beside it.
TEST_F(DrainTest, ARerenderOfFiguresAlreadyReplacedIsDropped) {
    send_computed(started(), "SOLVED", {figure_named("old")});
    drain();
    std::uint64_t counter = started();
    RerenderedMessage rerendered = rerender_now(true);  // the switch, mid-computation
    // The re-render carries the same counter as this computation, so the counter cannot show it to
    // be outdated; the figures generation can, once the new figures are in place.
    send_computed(counter, "SOLVED", {figure_named("new")});
    drain();
    app.result_sender.send(std::move(rerendered));
    drain();
    EXPECT_EQ(slugs(*open_page(app)), std::vector<std::string>{"new"});
    EXPECT_FALSE(open_page(app)->figures_dark);
}

// Opening a page without computing leaves the counter alone; the page shown
// before must still not receive the answer of its own computation.
TEST_F(DrainTest, AComputationOfThePageShownBeforeIsDropped) {
    std::uint64_t counter = started();
    // Saved before the other page opens. The counter stays equal, so the generation alone shows
    // that the answer belongs to the earlier page.
    std::uint64_t generation = app.page_generation;
    open_capability(app, "industrial_engineering", "ie_eoq", false);
    EXPECT_EQ(app.request_counter, counter);
    app.result_sender.send(
        ComputedMessage{result_named("SOLVED"), {figure_named("a")}, counter, generation, false});
    drain();
    const CapabilityForm& page = *open_page(app);
    EXPECT_EQ(page.key, "ie_eoq");
    EXPECT_FALSE(page.result.has_value());
    EXPECT_FALSE(page.busy);
    EXPECT_TRUE(page.figures.empty());
}

}  // namespace
}  // namespace korvel::desktop
