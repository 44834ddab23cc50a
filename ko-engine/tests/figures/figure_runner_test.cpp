#include "figures/figure_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "py/step_budget.h"

namespace ko::figures {
namespace {

constexpr std::uint64_t U64_MAX = std::numeric_limits<std::uint64_t>::max();

// A capability that charges `steps` (stopping where the limit refuses one)
// and answers `outcome`; the clock reads `now`.
struct Script {
    std::uint64_t steps = 0;
    std::string outcome = "SOLVED";
    std::uint64_t now = 1'000'000;
    bool fail = false;
    int calls = 0;
    std::uint64_t charged_last = 0;

    RunnerHooks hooks() {
        return {[this](const pack::EnginePack&, std::string_view, std::span<const coerce::GivenInput>,
                       const std::optional<std::string>&) {
                    ++calls;
                    charged_last = 0;
                    for (std::uint64_t i = 0; i < steps; ++i) {
                        if (!py::charge_step()) break;
                        ++charged_last;
                    }
                    if (fail) throw std::runtime_error("breakdown");
                    return engine::new_compute_result(
                        py::step_exhausted() ? "INTERNAL_ERROR" : outcome, "");
                },
                [this] { return now; }};
    }
};

struct Runner {
    pack::EnginePack model;
    std::optional<std::string> target;
    Script script;
    std::optional<FigureRunner> runner;

    FigureRunner& make(std::optional<std::uint64_t> budget, std::optional<double> ms = std::nullopt) {
        runner.emplace(model, "k", target, budget, ms, script.hooks());
        return *runner;
    }
};

TEST(FigureRunner, RunCapFromTheBudget) {
    struct Case {
        std::optional<std::uint64_t> budget;
        std::uint64_t cap;
    };
    for (Case c : {Case{std::nullopt, 400}, Case{0, 1}, Case{1, 1}, Case{5, 5}, Case{1000, 400},
                   Case{U64_MAX, 400}}) {
        Runner r;
        FigureRunner& runner = r.make(c.budget);
        EXPECT_EQ(runner.run_cap(), c.cap);
        EXPECT_EQ(runner.runs_left(), c.cap);
        std::uint64_t solved = 0;
        while (runner.rerun_with({})) ++solved;
        EXPECT_EQ(solved, c.cap);
        EXPECT_EQ(runner.runs_left(), 0u);
    }
}

TEST(FigureRunner, CachedStepsCalibrateTheAllowance) {
    Runner r;
    r.script.steps = 1'000'000;  // more than any run may take
    FigureRunner& runner = r.make(std::nullopt);
    runner.take_cached_steps(150);
    EXPECT_EQ(runner.first_steps(), 2000u);
    EXPECT_EQ(runner.step_allowance(), 1'200'000u);
    EXPECT_EQ(runner.steps_used(), 0u);
    // Each budgeted run may take max(3000, 150000) steps while that much is left.
    EXPECT_FALSE(runner.rerun_with({}));
    EXPECT_TRUE(runner.last_exhausted());
    EXPECT_EQ(r.script.charged_last, 150'000u);
    EXPECT_EQ(runner.steps_used(), 150'001u);  // the refused step counts too
    // The limit and the flag are cleared after the run.
    EXPECT_FALSE(py::step_exhausted());
    EXPECT_TRUE(py::charge_step());
    r.script.steps = 10;
    EXPECT_TRUE(runner.rerun_with({}));
    EXPECT_FALSE(runner.last_exhausted());
    // By steps: what is left over the mean of the budgeted runs.
    EXPECT_EQ(runner.runs_left(), (1'200'000u - 150'011u) / (150'011u / 2));
}

// The user's own inputs take a shortcut (a demand point optimal at once)
// that every moved input misses: the first re-run that ends within its limit
// calibrates the allowance too, so the figures are not starved after a few.
TEST(FigureRunner, AReRunFarCostlierThanTheFirstRunCalibratesOnce) {
    Runner r;
    FigureRunner& runner = r.make(std::nullopt);
    runner.take_cached_steps(615);  // floored at 2000: allowance 1,200,000
    r.script.steps = 1'000'000;     // cut off at 150,000: calibrates nothing
    EXPECT_FALSE(runner.rerun_with({}));
    EXPECT_EQ(runner.first_steps(), 2000u);
    r.script.steps = 120'000;
    EXPECT_TRUE(runner.rerun_with({}));
    EXPECT_EQ(runner.first_steps(), 120'000u);
    EXPECT_EQ(runner.step_allowance(), 120'000u * 400u * 3u / 2u);
    // Once only: a later, costlier run changes nothing.
    r.script.steps = 130'000;
    EXPECT_TRUE(runner.rerun_with({}));
    EXPECT_EQ(runner.first_steps(), 120'000u);
    // A re-run cheaper than the first run leaves the calibration as it was.
    Runner cheap;
    FigureRunner& other = cheap.make(std::nullopt);
    other.take_cached_steps(5000);
    cheap.script.steps = 10;
    EXPECT_TRUE(other.rerun_with({}));
    EXPECT_EQ(other.first_steps(), 5000u);
}

TEST(FigureRunner, TheLastRunGetsOnlyWhatIsLeft) {
    Runner r;
    r.script.steps = 1'000'000;
    FigureRunner& runner = r.make(1);  // allowance 2000 * 1 * 3 / 2 = 3000
    runner.take_cached_steps(2000);
    EXPECT_EQ(runner.step_allowance(), 3000u);
    EXPECT_FALSE(runner.rerun_with({}));
    EXPECT_EQ(r.script.charged_last, 3000u);
    EXPECT_FALSE(runner.rerun_with({}));  // the cap is reached
    EXPECT_EQ(r.script.calls, 1);
}

TEST(FigureRunner, AFirstRunWithoutCacheCountsAndCalibrates) {
    Runner r;
    r.script.steps = 30'000;
    FigureRunner& runner = r.make(5, 1.0);
    EXPECT_EQ(runner.effective_cap(), 5u);
    EXPECT_TRUE(runner.rerun_with({}));
    EXPECT_EQ(runner.runs(), 1u);
    EXPECT_EQ(runner.first_steps(), 30'000u);
    EXPECT_EQ(runner.steps_used(), 30'000u);
    // A calibrated request of at least 20000 steps a run may run 400 times.
    EXPECT_EQ(runner.effective_cap(), 400u);
    EXPECT_EQ(runner.step_allowance(), 400u * 30'000u);
    EXPECT_FALSE(py::step_exhausted());
}

TEST(FigureRunner, TimeCalibrationOfTheAllowance) {
    struct Case {
        double ms;
        std::uint64_t first;
        std::uint64_t allowance;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (Case c : {Case{1.0, 2000, 800'000}, Case{4.5, 2000, 200'000}, Case{1e-300, 2000, 800'000},
                   Case{1000.0, 2000, 900}, Case{1.0, U64_MAX, U64_MAX}, Case{nan, 2000, 1'200'000},
                   Case{-1.0, 2000, 1'200'000}, Case{0.0, 2000, 1'200'000}}) {
        Runner r;
        FigureRunner& runner = r.make(std::nullopt, c.ms);
        runner.take_cached_steps(c.first);
        EXPECT_EQ(runner.step_allowance(), c.allowance) << c.ms << " " << c.first;
    }
    Runner r;
    FigureRunner& runner = r.make(std::nullopt);
    runner.take_cached_steps(U64_MAX);
    EXPECT_EQ(runner.step_allowance(), U64_MAX / 2);  // each product saturates before the halving
}

TEST(FigureRunner, TheClockStopsEverything) {
    Runner r;
    FigureRunner& runner = r.make(std::nullopt);
    EXPECT_TRUE(runner.rerun_with({}));  // the first run, elapsed 0
    r.script.now += 100'000;
    EXPECT_TRUE(runner.rerun_with({}));
    // Two runs in 100 ms: 50 ms each, 150 ms left.
    EXPECT_EQ(runner.runs_left(), 3u);
    r.script.now -= 200'000;  // a clock reading before the start counts as 0
    EXPECT_EQ(runner.runs_left(), 398u);
    r.script.now += 350'000;  // 250 ms after creation
    EXPECT_EQ(runner.runs_left(), 0u);
    EXPECT_FALSE(runner.rerun_with({}));
    EXPECT_EQ(r.script.calls, 2);
}

TEST(FigureRunner, OnlySolvedAnswersCount) {
    Runner r;
    r.script.outcome = "INVALID_INPUT";
    FigureRunner& runner = r.make(std::nullopt);
    EXPECT_FALSE(runner.rerun_with({}));
    EXPECT_FALSE(runner.last_exhausted());
    EXPECT_EQ(runner.runs(), 1u);
    EXPECT_FALSE(runner.rerun_with({}));
    EXPECT_EQ(runner.runs(), 2u);
}

TEST(FigureRunner, ABreakdownLeavesTheBudgetUnlimited) {
    Runner r;
    r.script.fail = true;
    r.script.steps = 10'000'000;
    FigureRunner& runner = r.make(std::nullopt);
    runner.take_cached_steps(2000);
    EXPECT_THROW((void)runner.rerun_with({}), std::runtime_error);
    EXPECT_FALSE(py::step_exhausted());
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(py::charge_step());
}

TEST(SaturatingArithmetic, NeverWraps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(saturating_u64(nan), 0u);
    EXPECT_EQ(saturating_u64(-1.0), 0u);
    EXPECT_EQ(saturating_u64(-0.0), 0u);
    EXPECT_EQ(saturating_u64(1.9), 1u);
    EXPECT_EQ(saturating_u64(18446744073709551616.0), U64_MAX);  // 2^64
    EXPECT_EQ(saturating_u64(1e30), U64_MAX);
    EXPECT_EQ(saturating_u64(std::numeric_limits<double>::infinity()), U64_MAX);
    EXPECT_EQ(saturating_u64(18446744073709549568.0), 18446744073709549568u);  // the largest below
    EXPECT_EQ(saturating_mul(U64_MAX / 2, 3), U64_MAX);
    EXPECT_EQ(saturating_mul(4, 5), 20u);
    EXPECT_EQ(saturating_add(U64_MAX, 1), U64_MAX);
}

}  // namespace
}  // namespace ko::figures
