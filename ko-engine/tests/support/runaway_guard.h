// A bound on work that once ran for 18 s to minutes and now ends in under a
// second. It counts this thread's CPU time, not the wall clock, so waiting on
// a loaded machine does not count against it. A sanitized build runs such
// work about ten times slower, and a core shared with other busy threads
// slower again, so there the bound is four times as wide: the shortest of the
// old runaways, slowed alike, still passes it.
#pragma once

#include <ctime>

namespace ko::testing {

class RunawayGuard {
  public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr double BOUND_SECONDS = 40.0;
#else
    static constexpr double BOUND_SECONDS = 10.0;
#endif

    RunawayGuard() : started_(cpu_seconds()) {}

    [[nodiscard]] bool within_bound() const { return cpu_seconds() - started_ < BOUND_SECONDS; }

  private:
    static double cpu_seconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    double started_;
};

}  // namespace ko::testing
