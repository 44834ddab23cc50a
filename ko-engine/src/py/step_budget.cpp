/*
 * Defines each thread's own budget object and the error that reports refused work.
 */
#include "py/step_budget.h"

namespace ko::py::detail {

constinit thread_local StepBudget thread_step_budget;

}  // namespace ko::py::detail

namespace ko::py {

std::unexpected<RuntimeException> work_limit_error() {
    return raise(ExceptionKind::Unsupported, "work limit");
}

}  // namespace ko::py
