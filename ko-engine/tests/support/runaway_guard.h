// A bound on work that once ran for minutes. It counts this thread's CPU time,
// not the wall clock: a loaded machine or a sanitized build slows bounded work
// several times over, while a runaway still passes the bound by minutes.
#pragma once

#include <ctime>

namespace ko::testing {

class RunawayGuard {
  public:
    static constexpr double BOUND_SECONDS = 30.0;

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
