// Item assignment: container[key] = value.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

// list: the key as by value_to_i64 (its failures returned), negative counting
// from the end once, Index when still outside; dict: see dict_set_item. Every
// other kind: Type "object does not support item assignment". The value is
// consumed (released when the assignment fails).
[[nodiscard]] RuntimeStatus set_item(const RuntimeValue& container, const RuntimeValue& key,
                                     RuntimeValue value);

}  // namespace ko::py
