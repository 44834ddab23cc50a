// The one object through which the figure builder computes the capability
// again, within three limits: a cap on the runs, an allowance of runtime steps
// calibrated by the first computation (and by the first re-run that ends within
// its limit, where that one costs more), and 250 ms of wall clock from creation.
// Once a limit is reached every later run is refused at once, so the figure
// kinds after it draw fewer points or none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "coerce/given_value.h"
#include "engine/compute_result.h"
#include "num/saturating.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// What the runner calls to compute, and its monotonic clock in microseconds.
// Tests script both: with the real clock, what is drawn would depend on the
// machine's load.
struct RunnerHooks {
    using Compute = std::function<engine::ComputeResult(const pack::EnginePack&, std::string_view,
                                                        std::span<const coerce::GivenInput>,
                                                        const std::optional<std::string>&)>;
    Compute compute;                       // compute_capability when empty
    std::function<std::uint64_t()> clock;  // the steady clock when empty
};

// A clock that never advances, for figures that must not depend on timing.
[[nodiscard]] RunnerHooks frozen_clock_hooks();

inline constexpr std::uint64_t DEFAULT_RUN_CAP = 400;
inline constexpr std::uint64_t MIN_FIRST_STEPS = 2000;
inline constexpr std::uint64_t TIME_LIMIT_US = 250'000;

class FigureRunner {
  public:
    // `budget` caps the runs (400 at most, 0 allows one); `ms` calibrates the
    // step allowance when it is finite and above 0.
    FigureRunner(const pack::EnginePack& model, std::string_view key,
                 const std::optional<std::string>& target, std::optional<std::uint64_t> budget,
                 std::optional<double> ms, RunnerHooks hooks = {});

    // The answer for these inputs when it is SOLVED within the limits. The
    // first run is unlimited and calibrates the rest; later runs may use 1.5
    // times its steps or an eighth of the allowance, never more than is left.
    [[nodiscard]] std::optional<engine::ComputeResult> rerun_with(
        std::span<const coerce::GivenInput> inputs);

    // An estimate of how many more runs fit, by count, steps and time.
    [[nodiscard]] std::uint64_t runs_left() const;

    // The answer came from the cache and cost `steps`: calibrate by it.
    void take_cached_steps(std::uint64_t steps);

    // Whether rerun_with would run now: under the cap, within the step
    // allowance, inside the time limit. A sweep asks before each run instead
    // of calling rerun_with in vain.
    [[nodiscard]] bool admits_run() const;

    [[nodiscard]] const pack::EnginePack& model() const { return model_; }
    [[nodiscard]] std::string_view key() const { return key_; }
    [[nodiscard]] bool last_exhausted() const { return last_exhausted_; }
    [[nodiscard]] std::uint64_t runs() const { return runs_; }
    [[nodiscard]] std::uint64_t run_cap() const { return run_cap_; }
    [[nodiscard]] std::optional<std::uint64_t> first_steps() const { return first_steps_; }
    [[nodiscard]] std::uint64_t steps_used() const { return steps_used_; }
    // The effective cap and the step allowance T (only once calibrated).
    [[nodiscard]] std::uint64_t effective_cap() const;
    [[nodiscard]] std::uint64_t step_allowance() const;

  private:
    [[nodiscard]] std::uint64_t elapsed_us() const;
    [[nodiscard]] bool calibrated_by_time() const;

    std::optional<double> ms_;
    std::optional<std::uint64_t> first_steps_;
    std::uint64_t started_ = 0;
    const pack::EnginePack& model_;
    std::string_view key_;
    const std::optional<std::string>& target_;
    std::uint64_t runs_ = 0;
    std::uint64_t run_cap_ = DEFAULT_RUN_CAP;
    std::uint64_t budgeted_steps_ = 0;
    std::uint64_t budgeted_runs_ = 0;
    bool recalibrated_ = false;  // a re-run that ended within its limit has calibrated
    std::uint64_t steps_used_ = 0;
    bool last_exhausted_ = false;
    RunnerHooks hooks_;
};

// Saturating u64 arithmetic of the budget: a float that is NaN or negative
// gives 0, one beyond the range the maximum.
[[nodiscard]] std::uint64_t saturating_u64(double x);
using num::saturating_add;
using num::saturating_mul;

}  // namespace ko::figures
