// StepBudget: the per-thread work meter of the runtime.
//
// "+", "-", "*", "/", "<" and "<=" charge one step each before they look at
// their operands; the symbolic module's derivatives and multiplying out charge
// the size of what they build. Past the limit an operation fails with
// Unsupported "work limit" and the exhausted flag is set. The runtime never
// lowers the counter and never clears the flag: a caller measures a run by the
// difference of two readings, and the four accessors below are the whole
// outside interface.
#pragma once

#include <cstdint>
#include <limits>

#include "num/saturating.h"
#include "py/exception.h"

namespace ko::py {

struct StepBudget {
    std::uint64_t counter = 0;                                        // steps charged so far
    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();  // highest allowed counter
    bool exhausted = false;                                           // an operation was refused
};

namespace detail {
// This thread's budget; constant-initialised, so access needs no guard.
extern constinit thread_local StepBudget thread_step_budget;
}  // namespace detail

// Steps charged on this thread so far.
[[nodiscard]] inline std::uint64_t step_counter() {
    return detail::thread_step_budget.counter;
}

// Sets the highest counter value that is still allowed on this thread.
inline void set_step_limit(std::uint64_t limit) {
    detail::thread_step_budget.limit = limit;
}

// Whether an operation on this thread was refused for the limit.
[[nodiscard]] inline bool step_exhausted() {
    return detail::thread_step_budget.exhausted;
}

// Clears the exhausted flag (callers only; the runtime never does).
inline void clear_step_exhausted() {
    detail::thread_step_budget.exhausted = false;
}

// Charges one step: false (and the flag set) when the counter passes the limit.
// The budget is named, not bound to a reference: the undefined-behaviour
// sanitizer of GCC 12 reports the address of a thread-local variable bound in
// an inlined function as null.
[[nodiscard]] inline bool charge_step() {
    ++detail::thread_step_budget.counter;
    if (detail::thread_step_budget.counter > detail::thread_step_budget.limit) [[unlikely]] {
        detail::thread_step_budget.exhausted = true;
        return false;
    }
    return true;
}

// Charges n steps at once, for work whose size is known before it is done
// (the symbolic algebra's derivatives and multiplying out); false (and the
// flag set) as for charge_step. The counter stops at its largest value.
[[nodiscard]] inline bool charge_steps(std::uint64_t n) {
    detail::thread_step_budget.counter = num::saturating_add(detail::thread_step_budget.counter, n);
    if (detail::thread_step_budget.counter > detail::thread_step_budget.limit) {
        detail::thread_step_budget.exhausted = true;
        return false;
    }
    return true;
}

// Unsupported "work limit": the failure of an operation refused by charge_step.
[[nodiscard]] std::unexpected<RuntimeException> work_limit_error();

// Charges n steps at once only when all of them fit under the limit. Otherwise
// it charges nothing and returns false (the flag untouched), and the caller
// charges the same operations one by one, so that the limit refuses the very
// operation it would have refused: a loop of plain arithmetic may pay for a
// whole pass with one counter update.
[[nodiscard]] inline bool charge_steps_if_room(std::uint64_t n) {
    if (detail::thread_step_budget.counter > detail::thread_step_budget.limit ||
        detail::thread_step_budget.limit - detail::thread_step_budget.counter < n)
        return false;
    detail::thread_step_budget.counter += n;
    return true;
}

}  // namespace ko::py
