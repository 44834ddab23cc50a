// `--selftest`: the whole carried model checked without a window, and a report
// on standard output that ends in PASS or FAIL.
//
//   worker phase  every capability's worked example computed, with its
//                 figures, on worker threads (selftest_worker.h)
//   ASK pass      every worked-example question read (ask_pass.h)
//   MATH pass     every formula and condition tree typeset with the window's
//                 fonts on a headless toolkit context (math_pass.h)
#pragma once

#include <iosfwd>

namespace korvel::desktop {

// Set, even to the empty text, KORVEL_SELFTEST_VERBOSE makes the run verbose:
// "start <model>" lines and breakdown reports go to err.
[[nodiscard]] bool selftest_verbose();

// Writes the report to out and returns the exit code: 0 for PASS, 1 for FAIL.
// A breakdown outside the workers' guard (a worker thread that cannot start,
// the ASK or MATH pass) is a fatal stop: it throws, for the caller to report.
[[nodiscard]] int run_selftest(std::ostream& out, std::ostream& err);

}  // namespace korvel::desktop
