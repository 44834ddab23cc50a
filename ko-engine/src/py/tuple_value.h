// tuple: an immutable sequence in a shared box.
#pragma once

#include <vector>

#include "py/value.h"

namespace ko::py {

struct TupleBox : Box {
    std::vector<RuntimeValue> items;  // never changed after construction
};

// A new tuple value over the given items.
[[nodiscard]] RuntimeValue new_tuple_value(std::vector<RuntimeValue> items);

// The box of a tuple value.
[[nodiscard]] inline const TupleBox& tuple_box(const RuntimeValue& v) {
    return static_cast<const TupleBox&>(*v.box());
}

// "+" of two tuples: a new tuple of a's items followed by b's.
[[nodiscard]] RuntimeValue tuple_concat(const RuntimeValue& a, const RuntimeValue& b);

// Operator table of tuple: "+" with a tuple; "<" and "<=" item by item; == item by
// item. A tuple is not repeated by "*".

}  // namespace ko::py
