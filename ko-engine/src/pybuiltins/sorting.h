// sorted() with and without a key.
//
// Both sorts are stable and free of work steps, and both use only the
// three-way value_less. A comparison that fails does not stop the sort: it
// counts as "not less", its exception is held (a later one replaces it), and
// after the sort the last exception raised is returned instead of a list.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// sorted(iterable, key=key, reverse=reverse): the key function (a function
// value, else Type "object is not callable" once the first item is reached) is
// called once per item, in order, and its first failure is returned. Items are
// ordered by their keys: ascending, or with `reverse` the comparison inverted,
// so equal keys keep their input order in both directions.
[[nodiscard]] py::RuntimeResult sorted_by_key(const py::RuntimeValue& iterable,
                                              const py::RuntimeValue& key, bool reverse);

// sorted(iterable, reverse=reverse): the items ascending; with `reverse` the
// ascending list is reversed as a whole, so equal items come out in the
// opposite of their input order ([1, 1.0] gives [1.0, 1]).
[[nodiscard]] py::RuntimeResult builtin_sorted(const py::RuntimeValue& iterable, bool reverse);

}  // namespace ko::pybuiltins
