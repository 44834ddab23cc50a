// float() of a value.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// float(v): a str in Python's float() syntax (white space around it, one sign,
// "inf", "infinity", "nan" in any case, "_" only between digits, correctly
// rounded, 1e400 is inf), else Value "could not convert string to float: {}"
// with the argument's repr; every other kind through value_to_float and its
// failures (Type "a number is required", Overflow for a big int past the range).
[[nodiscard]] py::RuntimeResult builtin_float(const py::RuntimeValue& v);

}  // namespace ko::pybuiltins
