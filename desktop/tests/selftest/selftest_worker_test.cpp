// The worker phase with a scripted computation: every capability of the
// model index is one job's work, breakdowns stay inside their capability, and
// the row records what each outcome means.
#include "selftest/selftest_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "lib/fatal_stop.h"
#include "selftest/run_selftest.h"

namespace korvel::desktop {
namespace {

// Six keys each get an outcome of their own and all others are plainly solved. Of 94 capabilities
// two throw, one has no view and one is not solved, which leaves the 90 solved that the test
// expects.
CapabilityOutcome scripted(const CarriedModel& /*model*/, std::string_view key) {
    if (key == "ie_eoq") throw ie::FatalStop("the bundled model data is valid");
    // A handler for std::exception would miss an int, and an exception that leaves a thread's
    // function ends the program.
    if (key == "ie_epq") throw 42;            // not even an exception type
    if (key == "ie_kanban_count") return {};  // no form
    ResultView view;
    if (key == "ie_inventory_turnover") {
        view.outcome = "INVALID_INPUT";
        view.message = "demand must be positive";
        return {view, {}};
    }
    view.outcome = "SOLVED";
    view.solved = true;
    if (key == "ie_eoq_backorders") view.explanation = "explained";
    if (key != "ie_abc_classification") return {view, {}};
    FigureImage drawn;
    drawn.slug = "drawn";
    drawn.pixels = std::make_shared<FigurePixels>();
    // Left without pixels, which makes it a figure that was not drawn.
    FigureImage missing;
    missing.slug = "sweep";
    return {view, {drawn, missing}};
}

bool has(const std::vector<std::string>& list, const std::string& entry) {
    return std::ranges::find(list, entry) != list.end();
}

TEST(SelftestWorker, OneJobComputesEveryCapabilityAndTheRunGoesOn) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        SelftestJobs jobs;
        std::ostringstream err;
        jobs.err = &err;
        jobs.verbose = verbose;
        jobs.compute = scripted;
        // Three workers share a single job. The rows are read right after this call, so it has to
        // return only when the work is finished.
        run_selftest_workers(jobs, 3);

        ASSERT_EQ(jobs.rows.size(), 1U);  // one carried model is one job
        const SelftestRow& row = jobs.rows[0];
        EXPECT_EQ(row.model_index, 0U);
        EXPECT_EQ(row.capabilities, 94U);
        EXPECT_EQ(row.solved, 90U);
        EXPECT_EQ(row.explained, 1U);
        EXPECT_EQ(row.crashed, (std::vector<std::string>{"industrial_engineering/ie_eoq",
                                                         "industrial_engineering/ie_epq"}));
        EXPECT_EQ(row.not_answered.size(), 2U);
        EXPECT_TRUE(has(row.not_answered,
                        "industrial_engineering/ie_kanban_count: not in the model's data"));
        EXPECT_TRUE(has(
            row.not_answered,
            "industrial_engineering/ie_inventory_turnover: INVALID_INPUT demand must be positive"));
        // Both figures of the one capability count here, the drawn one and the missing one; the
        // missing one is also listed in not_drawn.
        EXPECT_EQ(row.figures, 2U);
        EXPECT_EQ(row.with_figures, 1U);
        EXPECT_EQ(row.not_drawn,
                  std::vector<std::string>{"industrial_engineering/ie_abc_classification#sweep"});
        EXPECT_FALSE(row.slowest.empty());
        // Times vary from run to run, so only their relation is checked.
        EXPECT_GE(row.total_ms, row.slowest_ms);

        if (verbose) {
            EXPECT_NE(err.str().find("start industrial_engineering\n"), std::string::npos);
            EXPECT_NE(err.str().find("ie_eoq broke down: the bundled model data is valid"),
                      std::string::npos);
        } else {
            EXPECT_EQ(err.str(), "");  // a breakdown prints nothing
        }
    }
}

TEST(SelftestWorker, WorkerCount) {
    // A count that is unknown or zero falls back to 2 workers; otherwise there is one per
    // processor up to 8, so 16 processors still give 8.
    const struct {
        std::optional<unsigned> processors;
        unsigned workers;
    } rows[] = {
        {std::nullopt, 2},  // cannot be read
        {0U, 2},           {1U, 1}, {3U, 3}, {8U, 8}, {16U, 8},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(selftest_worker_count(row.processors), row.workers);
    }
    const std::optional<unsigned> here = usable_processors();
    ASSERT_TRUE(here.has_value());
    EXPECT_GE(*here, 1U);
}

TEST(SelftestVerbose, SetEvenEmptyMeansVerbose) {
    const char* NAME = "KORVEL_SELFTEST_VERBOSE";
    // Clears a value inherited from the shell, which would make the first expectation fail.
    unsetenv(NAME);
    EXPECT_FALSE(selftest_verbose());
    setenv(NAME, "", 1);
    EXPECT_TRUE(selftest_verbose());
    setenv(NAME, "0", 1);
    EXPECT_TRUE(selftest_verbose());
    // The environment belongs to the whole process, so a variable left set would make later tests
    // in it verbose.
    unsetenv(NAME);
}

}  // namespace
}  // namespace korvel::desktop
