// set: a ListBox whose items are pairwise unequal by value_eq, kept in order of
// first insertion. Membership is a linear scan (no hashing).
#pragma once

#include <vector>

#include "py/exception.h"
#include "py/list_value.h"
#include "py/value.h"

namespace ko::py {

// set(iterable): the items of value_iter (its failure returned unchanged), each
// kept when no earlier kept item is value_eq to it, as a new set value.
[[nodiscard]] RuntimeResult builtin_set(const RuntimeValue& iterable);

// Keeps each item that is not value_eq to an item kept before it, in order
// (quadratic); the others are released.
[[nodiscard]] std::vector<RuntimeValue> unique_values(std::vector<RuntimeValue> items);

// Whether every item of set `a` has a value_eq item in set `b` (both read under
// reader borrows; an empty a is a subset of every set).
[[nodiscard]] bool is_subset(ListBox& a, ListBox& b);

// "-" of two lists or sets: the items of a not value_eq to any item of b, made
// into a set (duplicates removed, first occurrence kept), also for two lists.
[[nodiscard]] RuntimeValue set_difference(const RuntimeValue& a, const RuntimeValue& b);

// Operator table of set: "-" with a list or set; "<" (proper subset) and "<="
// (subset) with a set; == as sets. "<" or "<=" with any other kind is
// "unsupported operand for {}".

}  // namespace ko::py
