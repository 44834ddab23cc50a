#include "figures/figure_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/native_solve.h"
#include "py/step_budget.h"

namespace ko::figures {

namespace {

constexpr std::uint64_t U64_MAX = std::numeric_limits<std::uint64_t>::max();
// With a calibration of at least this many steps per run, the request's own
// time calibration replaces its run cap.
constexpr std::uint64_t CALIBRATED_RUN_STEPS = 20000;

std::uint64_t steady_clock_us() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

// Leaves the thread's step budget unlimited and its flag clear however the
// computation ends, so no limit of a figure run outlives it.
struct UnlimitedAfterRun {
    UnlimitedAfterRun() = default;
    UnlimitedAfterRun(const UnlimitedAfterRun&) = delete;
    UnlimitedAfterRun& operator=(const UnlimitedAfterRun&) = delete;
    ~UnlimitedAfterRun() {
        py::set_step_limit(U64_MAX);
        py::clear_step_exhausted();
    }
};

}  // namespace

std::uint64_t saturating_u64(double x) {
    if (!(x > 0.0)) return 0;
    if (x >= 18446744073709551616.0) return U64_MAX;
    return static_cast<std::uint64_t>(x);
}

RunnerHooks frozen_clock_hooks() {
    return {{}, [] { return std::uint64_t{0}; }};
}

FigureRunner::FigureRunner(const pack::EnginePack& model, std::string_view key,
                           const std::optional<std::string>& target,
                           std::optional<std::uint64_t> budget, std::optional<double> ms,
                           RunnerHooks hooks)
    : model_(model), key_(key), target_(target), hooks_(std::move(hooks)) {
    if (!hooks_.compute) hooks_.compute = &engine::compute_capability;
    if (!hooks_.clock) hooks_.clock = &steady_clock_us;
    if (ms && std::isfinite(*ms) && *ms > 0.0) ms_ = ms;
    if (budget) run_cap_ = std::max<std::uint64_t>(std::min(*budget, DEFAULT_RUN_CAP), 1);
    started_ = hooks_.clock();
}

void FigureRunner::take_cached_steps(std::uint64_t steps) {
    first_steps_ = std::max(steps, MIN_FIRST_STEPS);
}

bool FigureRunner::calibrated_by_time() const {
    return ms_ && first_steps_ && *first_steps_ >= CALIBRATED_RUN_STEPS;
}

std::uint64_t FigureRunner::effective_cap() const {
    return calibrated_by_time() ? DEFAULT_RUN_CAP : run_cap_;
}

std::uint64_t FigureRunner::step_allowance() const {
    if (!first_steps_) return 0;
    if (ms_)
        return saturating_u64(std::min(450.0 / *ms_, 400.0) * static_cast<double>(*first_steps_));
    return saturating_mul(saturating_mul(*first_steps_, run_cap_), 3) / 2;
}

std::uint64_t FigureRunner::elapsed_us() const {
    const std::uint64_t now = hooks_.clock();
    return now > started_ ? now - started_ : 0;
}

bool FigureRunner::admits_run() const {
    if (runs_ >= effective_cap()) return false;
    if (first_steps_ && steps_used_ >= step_allowance()) return false;
    return elapsed_us() < TIME_LIMIT_US;
}

std::optional<engine::ComputeResult> FigureRunner::rerun_with(
    std::span<const coerce::GivenInput> inputs) {
    last_exhausted_ = false;
    if (!admits_run()) return std::nullopt;
    const std::uint64_t allowance = step_allowance();
    ++runs_;
    const std::uint64_t c0 = py::step_counter();
    std::optional<engine::ComputeResult> answer;
    if (!first_steps_) {
        answer = hooks_.compute(model_, key_, inputs, target_);
        first_steps_ = std::max(py::step_counter() - c0, MIN_FIRST_STEPS);
        steps_used_ = *first_steps_;
    } else {
        const std::uint64_t remaining = allowance > steps_used_ ? allowance - steps_used_ : 0;
        const std::uint64_t per_run = std::max<std::uint64_t>(
            std::min(std::max(saturating_add(*first_steps_, *first_steps_ / 2), allowance / 8),
                     remaining),
            1);
        bool exhausted = false;
        {
            UnlimitedAfterRun restore;
            py::set_step_limit(saturating_add(c0, per_run));
            py::clear_step_exhausted();
            answer = hooks_.compute(model_, key_, inputs, target_);
            py::set_step_limit(U64_MAX);
            exhausted = py::step_exhausted();
        }
        const std::uint64_t steps = py::step_counter() - c0;
        steps_used_ = saturating_add(steps_used_, steps);
        budgeted_steps_ = saturating_add(budgeted_steps_, steps);
        last_exhausted_ = exhausted;
        ++budgeted_runs_;
        // The user's own inputs may take a shortcut that inputs beside them do
        // not (a demand point optimal at once, where a moved point iterates):
        // the first re-run that ends within its limit calibrates the allowance
        // as the first run does, so that a first run far cheaper than the runs
        // around it does not starve every figure after a few re-runs. A run cut
        // off by its limit calibrates nothing: its cost is not known.
        if (!exhausted && !recalibrated_) {
            recalibrated_ = true;
            first_steps_ = std::max(*first_steps_, steps);
        }
        if (exhausted) return std::nullopt;
    }
    if (answer->outcome != engine::OUTCOME_SOLVED) return std::nullopt;
    return answer;
}

std::uint64_t FigureRunner::runs_left() const {
    const std::uint64_t cap = effective_cap();
    std::uint64_t left = cap > runs_ ? cap - runs_ : 0;
    if (first_steps_) {
        const std::uint64_t per_run =
            budgeted_runs_ > 0 ? std::max<std::uint64_t>(budgeted_steps_ / budgeted_runs_, 1)
                               : *first_steps_;
        const std::uint64_t allowance = step_allowance();
        const std::uint64_t by_steps =
            (allowance > steps_used_ ? allowance - steps_used_ : 0) / per_run;
        left = std::min(left, by_steps);
    }
    const std::uint64_t elapsed = elapsed_us();
    if (elapsed >= TIME_LIMIT_US) return 0;
    if (runs_ == 0) return left;
    const std::uint64_t per_run_us = std::max<std::uint64_t>(elapsed / runs_, 1);
    return std::min(left, (TIME_LIMIT_US - elapsed) / per_run_us);
}

}  // namespace ko::figures
