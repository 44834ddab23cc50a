// list: a mutable sequence in a shared box, seen through every reference.
// The same box type holds a set's items (see set_value.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "py/borrow.h"
#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

struct ListBox : MutableBox {
    std::vector<RuntimeValue> items;
};

// A new list value over the given items (borrow flag 0).
[[nodiscard]] RuntimeValue new_list_value(std::vector<RuntimeValue> items);

// A new list of float values, in order.
[[nodiscard]] RuntimeValue new_float_list_value(std::span<const double> values);

// The box of a list or set value (shared and mutable).
[[nodiscard]] inline ListBox& list_box(const RuntimeValue& v) {
    return static_cast<ListBox&>(*v.box());
}

// Copies of a list's or set's items, read under a reader borrow.
[[nodiscard]] std::vector<RuntimeValue> list_items(const RuntimeValue& list);

// "+" of two lists: a new list of copies of a's items followed by b's.
[[nodiscard]] RuntimeValue list_concat(const RuntimeValue& a, const RuntimeValue& b);

// "*" of a list and an int: a new list of the items repeated max(n, 0) times;
// Unsupported "a repetition too large for memory" when it cannot be allocated.
[[nodiscard]] RuntimeResult list_repeat(const RuntimeValue& list, std::int64_t n);

// "+=" of a list and a list or tuple: appends copies of b's items to a's box
// (taken first, so a list added to itself doubles) and returns a copy of a.
[[nodiscard]] RuntimeValue list_iadd(const RuntimeValue& a, const RuntimeValue& b);

// Operator table of list: "+" with a list; "*" with an int of kind 2 in either
// order; "-" with a list or set (a set difference, see set_value.h); "+=" with a
// list or tuple in place; "<" and "<=" item by item; == item by item.

}  // namespace ko::py
