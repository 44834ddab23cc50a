// The methods of list and tuple values.
//
// list: append(x), extend(iterable), insert(i, x), pop([i]), remove(x),
//       index(x), count(x), clear(), copy(), add(x), update(iterable)
// tuple: index(x), count(x)
// A missing required argument is Type "{name}() missing an argument"; any other
// name is Unsupported "method .{}". Methods that take items from an argument
// (extend, update) take them all first, so a list extended with itself doubles
// and a list updated with itself stays as it was.
#pragma once

#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymethods {

// list.name(*args):
//   append   x added at the end; None
//   extend   the items of value_iter(iterable) added at the end; None
//   insert   i through value_to_i64, a negative i plus the length (at least 0),
//            at most the length; x inserted before position i; None
//   pop      an empty list is Index whatever the arguments; without i the last
//            item, else i through value_to_i64 (negative plus the length), Index
//            outside the list; the item is removed and returned
//   remove   the first item equal to x removed; None; Value "list.remove(x): x
//            not in list" when there is none
//   index    position of the first item equal to x; Value "{repr(x)} is not in
//            list" when there is none
//   count    number of items equal to x
//   clear    every item removed; None
//   copy     a new list of the same items (shallow)
//   add      x added at the end unless an equal item is present; None
//   update   each item of value_iter(iterable) added unless an equal item is
//            present (items added by this call count); None
[[nodiscard]] py::RuntimeResult list_method(const py::RuntimeValue& list, std::string_view name,
                                            std::span<const py::RuntimeValue> args);

// tuple.name(*args): index and count as for lists, with the same messages.
[[nodiscard]] py::RuntimeResult tuple_method(const py::RuntimeValue& tuple, std::string_view name,
                                             std::span<const py::RuntimeValue> args);

}  // namespace ko::pymethods
