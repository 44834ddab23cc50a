// Helpers of the registry's tests: a capability entry made up for a test, and
// a computation run under a work budget with the steps it charged (for tests
// that hold an inline road to the runtime's general one).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "procedures/capability_table.h"
#include "py/exception.h"
#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures::test_support {

// An entry "ie_test" with this body (none by default) and these inputs.
inline CapabilityEntry test_entry(BodyCall body, std::initializer_list<InputSlot> inputs = {}) {
    CapabilityEntry entry{"ie_test", body, {}, 0};
    std::size_t i = 0;
    for (const InputSlot& slot : inputs)
        entry.slots[i++] = slot;
    entry.input_count = static_cast<std::uint8_t>(inputs.size());
    return entry;
}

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
