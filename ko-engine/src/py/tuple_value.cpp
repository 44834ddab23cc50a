/*
 * Builds tuple values by filling a box once. Concatenation copies the items, each gaining a
 * reference, and leaves both operands unchanged.
 */
#include "py/tuple_value.h"

namespace ko::py {

RuntimeValue new_tuple_value(std::vector<RuntimeValue> items) {
    auto* box = new TupleBox;
    box->items = std::move(items);
    // The new box's strong count is already 1, so the value adopts it without adding one.
    return RuntimeValue::adopt_box(Kind::Tuple, box);
}

RuntimeValue tuple_concat(const RuntimeValue& a, const RuntimeValue& b) {
    const auto& left = tuple_box(a).items;
    const auto& right = tuple_box(b).items;
    std::vector<RuntimeValue> items;
    items.reserve(left.size() + right.size());
    items.insert(items.end(), left.begin(), left.end());
    items.insert(items.end(), right.begin(), right.end());
    return new_tuple_value(std::move(items));
}

}  // namespace ko::py
