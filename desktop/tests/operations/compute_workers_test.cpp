/*
 * Follows a computation from its start to the message that comes back. Starting one raises the
 * request counter, marks the page busy and hands a job to a worker, which sends its answer through
 * a channel and asks for a redraw. The page changes when the results are drained, so tests that
 * look at the message read the channel directly. Some tests start real workers and wait for them;
 * others call the worker function on the test's own thread, where the message is there as soon as
 * it returns.
 */
#include "operations/compute_workers.h"

#include <gtest/gtest.h>

#include "lib/fatal_stop.h"
#include "operations/open_capability.h"
#include "shell/result_drain.h"
#include "worker_fixtures.h"

namespace korvel::desktop {
namespace {

using testing::CountedApp;

// Throws when the worker asks for the engine, which brings the breakdown about inside the job and
// not while the test sets it up.
const ko::pack::EnginePack& broken_engine() {
    throw ie::FatalStop("the bundled model data is valid");
}

// Jobs hold this model by address, so it has to outlive them; at namespace scope it does. Its
// display data is the real one, and just the engine breaks.
constexpr CarriedModel BROKEN_MODEL{"industrial_engineering", &broken_engine, &display_data_text};

// Tried both with the view a new app starts in and with a model chosen but no capability open.
// Neither may use up a request number.
TEST(StartCompute, DoesNothingOnAnOverview) {
    CountedApp counted;
    start_compute(counted.app);
    counted.app.view = ModelView{"industrial_engineering"};
    start_compute(counted.app);
    EXPECT_EQ(counted.app.request_counter, 0U);
    EXPECT_EQ(counted.redraws->load(), 0);
}

TEST(StartCompute, TheWorkerSendsOneComputedMessageWithItsCounter) {
    CountedApp counted;
    DesktopApp& app = counted.app;
    open_capability(app, "industrial_engineering", "ie_eoq", true);
    EXPECT_EQ(app.request_counter, 1U);
    // Nothing has drained the channel yet, so the mark still stands even if the worker has already
    // finished.
    ASSERT_TRUE(open_page(app)->busy);
    ASSERT_TRUE(counted.wait_for_workers(1));
    std::optional<WorkerMessage> message = app.result_receiver.try_receive();
    ASSERT_TRUE(message.has_value());
    auto& computed = std::get<ComputedMessage>(*message);
    EXPECT_EQ(computed.request_counter, 1U);
    EXPECT_EQ(computed.result.outcome, "SOLVED");
    EXPECT_FALSE(computed.figures.empty()) << "a solved answer comes with its figures";
    EXPECT_FALSE(computed.dark);
    EXPECT_FALSE(app.result_receiver.try_receive().has_value()) << "exactly one message";
}

TEST(ComputeWorker, AnUnsolvedResultHasNoFigures) {
    CountedApp counted;
    // Opened without computing, so the message read below can come from no other run than the one
    // with the bad values.
    open_capability(counted.app, "industrial_engineering", "ie_eoq", false);
    CapabilityForm& page = *open_page(counted.app);
    for (FormInput& input : page.form.inputs)
        input.value = "-1";
    start_compute(counted.app);
    ASSERT_TRUE(counted.wait_for_workers(1));
    auto computed = std::get<ComputedMessage>(*counted.app.result_receiver.try_receive());
    EXPECT_NE(computed.result.outcome, "SOLVED");
    EXPECT_TRUE(computed.figures.empty());
}

TEST(ComputeWorker, ABreakdownBecomesAnInternalError) {
    CountedApp counted;
    open_capability(counted.app, "industrial_engineering", "ie_eoq", false);
    // The 7 is arbitrary and differs from the app's own counter, which shows that the message
    // carries the job's number.
    ComputeJob job{open_page(counted.app)->form, &BROKEN_MODEL, counted.app.redraw, 7, 0, false,
                   counted.app.result_sender};
    compute_worker(std::move(job));
    auto computed = std::get<ComputedMessage>(*counted.app.result_receiver.try_receive());
    EXPECT_EQ(computed.request_counter, 7U);
    EXPECT_EQ(computed.result.outcome, "INTERNAL_ERROR");
    // The user sees this fixed sentence; the text of the exception is not passed on.
    EXPECT_EQ(computed.result.message, "This computation stopped unexpectedly. Try other inputs.");
    EXPECT_FALSE(computed.result.solved);
    EXPECT_TRUE(computed.result.rows.empty());
    EXPECT_TRUE(computed.figures.empty());
    // A failed job must ask for a redraw as well, or the message could wait unseen until something
    // else redraws the window.
    EXPECT_EQ(counted.redraws->load(), 1);
}

TEST(ComputeWorker, ABreakdownClearsTheBusyMarkLikeAnyResult) {
    CountedApp counted;
    DesktopApp& app = counted.app;
    open_capability(app, "industrial_engineering", "ie_eoq", false);
    // No computation was started here, so the counter and the busy mark are set by hand. With the
    // same counter and the app's page generation in the job, its message stands for the answer to
    // the current request.
    app.request_counter = 1;
    open_page(app)->busy = true;
    compute_worker(ComputeJob{open_page(app)->form, &BROKEN_MODEL, app.redraw, 1,
                              app.page_generation, false, app.result_sender});
    drain_results(app, &figures_without_textures);
    EXPECT_FALSE(open_page(app)->busy);
    EXPECT_EQ(open_page(app)->result->outcome, "INTERNAL_ERROR");
}

TEST(ComputeWorker, AfterTheWindowClosedTheMessageIsDiscardedAndTheRedrawStillAsked) {
    auto redraws = std::make_shared<std::atomic<int>>(0);
    // Copies of the sender and the form outlive the app, which is destroyed with its receiver at
    // the end of the inner block, as when a window closes during a computation. The worker must
    // then return normally although nobody can receive.
    std::optional<ResultSender> sender;
    std::optional<ComputeForm> form;
    {
        DesktopApp app;
        sender = app.result_sender;
        open_capability(app, "industrial_engineering", "ie_eoq", false);
        form = open_page(app)->form;
    }
    compute_worker(ComputeJob{*form, &BROKEN_MODEL, [redraws] { redraws->fetch_add(1); }, 1, 0,
                              false, *sender});
    EXPECT_EQ(redraws->load(), 1);
}

// The three calls that must do nothing each lack one condition: an open page, figures on it, or a
// palette that differs from theirs. Switching to dark supplies the last one.
TEST(StartRerender, StartsOnlyForFiguresInTheOtherPalette) {
    CountedApp counted;
    DesktopApp& app = counted.app;
    start_rerender(app);  // overview
    open_capability(app, "industrial_engineering", "ie_eoq", false);
    start_rerender(app);  // no figures
    open_page(app)->figures.push_back(ShownFigure{nullptr, testing::figure_named("a")});
    start_rerender(app);  // figures already in this palette
    EXPECT_EQ(counted.redraws->load(), 0);
    EXPECT_FALSE(app.result_receiver.try_receive().has_value());

    app.dark = true;
    start_rerender(app);
    ASSERT_TRUE(counted.wait_for_workers(1));
    auto rerendered = std::get<RerenderedMessage>(*app.result_receiver.try_receive());
    EXPECT_TRUE(rerendered.dark);
    // The message carries the app's current counter, tying the new figures to the result they
    // belong to.
    EXPECT_EQ(rerendered.request_counter, app.request_counter);
    ASSERT_EQ(rerendered.figures.size(), 1U);
    EXPECT_EQ(rerendered.figures[0].slug, "a");
    // The figure is returned under its slug with null pixels instead of being dropped, so code
    // that takes these messages has to expect null.
    EXPECT_EQ(rerendered.figures[0].pixels, nullptr)
        << "a drawing that does not rasterise has no pixels";
}

}  // namespace
}  // namespace korvel::desktop
