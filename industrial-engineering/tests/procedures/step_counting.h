// Runs a computation under a work budget and reports the steps it charged,
// for tests that hold an inline road to the runtime's general one.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "py/exception.h"
#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures::test_support {

struct Counted {
    ko::py::RuntimeResult result;
    std::uint64_t steps = 0;
};

// `run` allowed at most `budget` more steps (no limit when empty); the limit
// is lifted and the exhausted flag cleared afterwards.
template <class Run>
Counted run_counted(Run run, std::optional<std::uint64_t> budget = std::nullopt) {
    const std::uint64_t before = ko::py::step_counter();
    if (budget) ko::py::set_step_limit(before + *budget);
    ko::py::RuntimeResult result = run();
    ko::py::set_step_limit(std::numeric_limits<std::uint64_t>::max());
    ko::py::clear_step_exhausted();
    return Counted{std::move(result), ko::py::step_counter() - before};
}

// What matches `r` exactly: its value, or its exception's kind and message.
inline ko::py::testing::Expect expect_same(const ko::py::RuntimeResult& r) {
    if (r) return ko::py::testing::ok(*r);
    return ko::py::testing::err(r.error().kind, r.error().message);
}

}  // namespace ie::procedures::test_support
