/*
 * Builds and compares sets stored as plain item vectors, with value_eq as the sole test of
 * sameness, so lookups scan linearly. Both set-making functions pass their items through
 * unique_values before new_set_value boxes them, which keeps the items pairwise unequal.
 */
#include "py/set_value.h"

#include "py/comparison.h"
#include "py/iteration.h"

namespace ko::py {

namespace {

// Does not look for duplicates itself: the caller must pass items that are already pairwise
// unequal.
RuntimeValue new_set_value(std::vector<RuntimeValue> unique_items) {
    auto* box = new ListBox;
    box->items = std::move(unique_items);
    return RuntimeValue::adopt_box(Kind::Set, box);
}

bool contains_equal(const std::vector<RuntimeValue>& items, const RuntimeValue& v) {
    for (const RuntimeValue& item : items) {
        if (value_eq(item, v)) return true;
    }
    return false;
}

}  // namespace

std::vector<RuntimeValue> unique_values(std::vector<RuntimeValue> items) {
    std::vector<RuntimeValue> kept;
    kept.reserve(items.size());
    for (RuntimeValue& item : items) {
        if (!contains_equal(kept, item)) kept.push_back(std::move(item));
    }
    return kept;
}

RuntimeResult builtin_set(const RuntimeValue& iterable) {
    auto items = value_iter(iterable);
    if (!items) return std::unexpected(std::move(items.error()));
    return new_set_value(unique_values(std::move(*items)));
}

bool is_subset(ListBox& a, ListBox& b) {
    ReadBorrow read_a(a);
    ReadBorrow read_b(b);
    for (const RuntimeValue& item : a.items) {
        if (!contains_equal(b.items, item)) return false;
    }
    return true;
}

RuntimeValue set_difference(const RuntimeValue& a, const RuntimeValue& b) {
    // The scan runs over local vectors, so no borrow of either operand is held here while value_eq
    // runs.
    const std::vector<RuntimeValue> left = list_items(a);
    const std::vector<RuntimeValue> right = list_items(b);
    std::vector<RuntimeValue> kept;
    for (const RuntimeValue& item : left) {
        if (!contains_equal(right, item)) kept.push_back(item);
    }
    // A list operand can still hold repeats: [3, 3, 5] - [5] keeps 3, 3 and becomes the set of one
    // 3.
    return new_set_value(unique_values(std::move(kept)));
}

}  // namespace ko::py
