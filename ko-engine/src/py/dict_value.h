// dict: insertion-ordered entries in a shared mutable box.
//
// There is no hash index: a lookup scans the entries from the first and
// compares keys with value_eq, so 1, 1.0 and True are the same key and the first
// matching entry wins. set_item never adds a second entry for an equal key.
#pragma once

#include <vector>

#include "py/borrow.h"
#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

struct DictEntry {
    RuntimeValue key;
    RuntimeValue value;
};

struct DictBox : MutableBox {
    std::vector<DictEntry> entries;  // insertion order
};

// A new dict value over the given entries (taken as they are).
[[nodiscard]] RuntimeValue new_dict_value(std::vector<DictEntry> entries);

// The box of a dict value (shared and mutable).
[[nodiscard]] inline DictBox& dict_box(const RuntimeValue& v) {
    return static_cast<DictBox&>(*v.box());
}

// d[key] = value: replaces the value of the first entry whose key is value_eq
// to `key` (keeping the stored key), else appends a copy of the key and the value.
void dict_set_item(const RuntimeValue& dict, const RuntimeValue& key, RuntimeValue value);

// Copies of a dict's keys in insertion order, read under a reader borrow.
[[nodiscard]] std::vector<RuntimeValue> dict_keys(const RuntimeValue& dict);

// Operator table of dict: == by entries in any order; every arithmetic operator
// and "<" are unsupported.

}  // namespace ko::py
