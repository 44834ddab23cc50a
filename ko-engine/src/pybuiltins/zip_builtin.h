// zip() of two iterables.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// zip(a, b): a new list of (a[j], b[j]) tuples, as many as the shorter has items.
// The first iterable is listed first, so its failure (Type "object is not
// iterable") is the one returned when both fail.
[[nodiscard]] py::RuntimeResult builtin_zip(const py::RuntimeValue& first,
                                            const py::RuntimeValue& second);

}  // namespace ko::pybuiltins
