// The self-test's worker phase: threads that take carried models as jobs from
// a shared counter and compute every capability's worked example through the
// window's own road (build_form, run_compute, run_figures), one row per model.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/compute_bridge.h"
#include "data/carried_models.h"
#include "selftest/selftest_row.h"

namespace korvel::desktop {

// What one capability's worked example gave: no result when the model's data
// has no form for the key; figures only for a solved result.
struct CapabilityOutcome {
    std::optional<ResultView> result;
    std::vector<FigureImage> figures;
};

// The window's road: the form, its computation and, when solved, its figures
// in the light palette at scale 1.0, all on the calling thread.
[[nodiscard]] CapabilityOutcome compute_worked_example(const CarriedModel& model,
                                                       std::string_view key);

// Shared by the workers and owned by run_selftest.
struct SelftestJobs {
    std::atomic<std::size_t> next_job{0};
    bool verbose = false;
    std::ostream* err = nullptr;  // the verbose lines and breakdown reports
    std::mutex err_mutex;
    std::mutex rows_mutex;  // never held while computing
    std::vector<SelftestRow> rows;
    // How a capability is computed; the window's road unless a test scripts it.
    std::function<CapabilityOutcome(const CarriedModel&, std::string_view)> compute =
        compute_worked_example;
};

// The body of one worker thread: jobs until the counter passes the carried
// models. A breakdown inside one capability's computation, whatever it throws,
// sends that capability to `crashed` (reported on err only when verbose) and
// the run goes on; anything else escapes.
void selftest_worker(SelftestJobs& jobs);

// The processors this process may use: its CPU affinity, lowered by a cgroup
// CPU quota; nothing when neither can be read.
[[nodiscard]] std::optional<unsigned> usable_processors();

// At most 8 workers, 2 when the processor count is unknown.
[[nodiscard]] unsigned selftest_worker_count(std::optional<unsigned> processors);

// Runs `count` workers on threads with 64 MiB stacks and waits for all. A
// thread that cannot start throws "a self-test thread starts: <error>" (after
// the started ones have ended); so does, after all have ended, the first
// breakdown that escaped a worker.
void run_selftest_workers(SelftestJobs& jobs, unsigned count);

}  // namespace korvel::desktop
