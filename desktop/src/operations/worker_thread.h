// Detached worker threads with the deep stacks the engine's recursion needs.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace korvel::desktop {

inline constexpr std::size_t WORKER_STACK_BYTES = 64 * 1024 * 1024;

// Starts `body` on a new detached thread with a 64 MiB stack. False, and the
// body dropped unrun, when the system refuses the thread. Nobody joins it: it
// ends with its body or with the process. An exception escaping the body ends
// the process (std::terminate), so bodies catch their own.
bool start_worker_thread(std::function<void()> body);

// Waits until no worker is left running, at most `limit`; false on time-out.
// The program leaves with _exit and never waits; a test program ends through
// exit, whose destruction of the libraries' statics would pull their state
// from under a worker still drawing.
bool wait_for_workers(std::chrono::milliseconds limit);

}  // namespace korvel::desktop
