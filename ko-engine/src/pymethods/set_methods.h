// The methods of set values. A set keeps its pairwise unequal items (by
// value_eq) in first-insertion order; an item is "in x" when it equals an item
// of x.
//
// Every call first takes a snapshot of the receiver's items. add, remove and
// discard then run at once; for every other name, known or not, each argument
// is first materialised with value_iter, in order, and the first one that is
// not iterable ends the call with value_iter's Type exception before the name
// is looked at. An unknown name is then Unsupported "method set.{}"; a missing
// required argument is Type "{name}() missing an argument", found only after
// that materialising.
#pragma once

#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymethods {

// set.name(*args):
//   add (x)      x appended unless it is in the set; None
//   remove (x)   the item equal to x removed; None; Key with repr(x) when absent
//   discard (x)  as remove, an absent x is no error; None
//   pop ()       the oldest item removed and returned; Key "'pop from an empty
//                set'" for an empty set
//   clear, copy  every item removed (None) / a new set of the same items
//   union, update (*iterables)  the receiver's items, then each item of each
//                argument not yet present: a new set / in place, None
//   intersection, intersection_update (*iterables)  the receiver's items that
//                are in every argument (all of them without arguments)
//   difference, difference_update (*iterables)  the receiver's items in no argument
//   symmetric_difference (x)  the receiver's items not in x, then x's distinct
//                items not in the receiver, as a new set
//   issubset (x), issuperset (x), isdisjoint (x)  bool
[[nodiscard]] py::RuntimeResult set_method(const py::RuntimeValue& set, std::string_view name,
                                           std::span<const py::RuntimeValue> args);

}  // namespace ko::pymethods
