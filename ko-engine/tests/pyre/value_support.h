// Helpers of the value-level pattern tests. Value builders, result checks and
// pattern values shared with other folders come from support/.
#pragma once

#include <initializer_list>
#include <vector>

#include "py/value.h"
#include "support/pattern_values.h"
#include "support/repr_checks.h"
#include "support/value_builders.h"

namespace ko::pyre::testing {

using py::RuntimeValue;

// An argument list.
inline std::vector<RuntimeValue> A(std::initializer_list<RuntimeValue> args) {
    return std::vector<RuntimeValue>(args);
}

}  // namespace ko::pyre::testing
