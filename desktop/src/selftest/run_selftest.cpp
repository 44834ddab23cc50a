/*
 * Ties the self-test's passes to one report and one exit code. The worker phase fills the shared
 * jobs, and their rows are read here without a lock because all the threads have been joined by
 * then. The totals and the MATH counts together decide the verdict.
 */
#include "selftest/run_selftest.h"

#include <chrono>
#include <cstdlib>
#include <ostream>

#include "data/carried_models.h"
#include "program/program_options.h"
#include "selftest/ask_pass.h"
#include "selftest/math_pass.h"
#include "selftest/selftest_report.h"
#include "selftest/selftest_worker.h"

namespace korvel::desktop {

bool selftest_verbose() {
    return std::getenv("KORVEL_SELFTEST_VERBOSE") != nullptr;
}

int run_selftest(std::ostream& out, std::ostream& err) {
    using Clock = std::chrono::steady_clock;
    // Taken before any work, so the SUMMARY line's seconds span the worker phase and both passes
    // after it.
    const Clock::time_point start = Clock::now();
    write_banner(out, window_title(), CARRIED_MODELS.size());

    SelftestJobs jobs;
    jobs.verbose = selftest_verbose();
    jobs.err = &err;
    const unsigned threads = selftest_worker_count(usable_processors());
    run_selftest_workers(jobs, threads);

    const SelftestTotals totals = write_rows(out, jobs.rows);
    write_ask_line(out, run_ask_pass());
    const MathCounts math = run_math_pass();
    write_math_lines(out, math);

    const bool pass = selftest_passes(totals, math);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    write_summary(out, CARRIED_MODELS.size(), totals, pass, seconds, threads);
    out.flush();
    return pass ? 0 : 1;
}

}  // namespace korvel::desktop
