// min() and max().
#pragma once

#include <span>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// min(args) or max(args) (want_max): with one argument the candidates are its
// items (value_iter), otherwise the arguments themselves. Each later candidate
// replaces the best when it is strictly better by value_lt (one step per
// comparison), so ties keep the earlier one; the first comparison failure is
// returned. No candidates: Value "min() arg is an empty sequence", for max too.
[[nodiscard]] py::RuntimeResult builtin_min_max(std::span<const py::RuntimeValue> args,
                                                bool want_max);

}  // namespace ko::pybuiltins
