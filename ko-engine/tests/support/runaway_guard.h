// A bound on work that once ran for 18 s to minutes and now ends in under a
// second. It counts this thread's CPU time, not the wall clock, so a loaded
// machine does not count against it; a sanitized build's few times over still
// stays well inside it, while the shortest of the old runaways does not.
#pragma once

#include <ctime>

namespace ko::testing {

class RunawayGuard {
  public:
    static constexpr double BOUND_SECONDS = 10.0;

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
