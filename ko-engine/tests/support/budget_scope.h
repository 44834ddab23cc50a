// A step limit on this thread for one scope: the counter plus a number of
// steps, set back to no limit (and the exhausted flag cleared) at its end.
#pragma once

#include <cstdint>
#include <limits>

#include "py/step_budget.h"

namespace ko::py::testing {

class BudgetScope {
  public:
    explicit BudgetScope(std::uint64_t steps) {
        set_step_limit(step_counter() + steps);
        clear_step_exhausted();
    }
    ~BudgetScope() {
        set_step_limit(std::numeric_limits<std::uint64_t>::max());
        clear_step_exhausted();
    }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;
};

}  // namespace ko::py::testing
