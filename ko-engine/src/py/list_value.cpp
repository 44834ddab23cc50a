/*
 * Builds lists and carries out their "+", "*" and "+=" operators. Existing boxes are read under a
 * ReadBorrow that ends before the result's box is made. Only list_iadd changes an existing box,
 * under a WriteBorrow.
 */
#include "py/list_value.h"

#include <iterator>
#include <new>
#include <stdexcept>

#include "py/repetition.h"
#include "py/tuple_value.h"

namespace ko::py {

RuntimeValue new_list_value(std::vector<RuntimeValue> items) {
    auto* box = new ListBox;
    box->items = std::move(items);
    return RuntimeValue::adopt_box(Kind::List, box);
}

RuntimeValue new_float_list_value(std::span<const double> values) {
    std::vector<RuntimeValue> items;
    items.reserve(values.size());
    for (double v : values)
        items.push_back(float_value(v));
    return new_list_value(std::move(items));
}

std::vector<RuntimeValue> list_items(const RuntimeValue& list) {
    ListBox& box = list_box(list);
    ReadBorrow read(box);
    // The returned copy is complete before read is destroyed, so the borrow covers all of it.
    return box.items;
}

RuntimeValue list_concat(const RuntimeValue& a, const RuntimeValue& b) {
    // The borrow of a ends inside list_items, before b is borrowed, so a + a holds one borrow at a
    // time.
    std::vector<RuntimeValue> items = list_items(a);
    {
        ListBox& right = list_box(b);
        ReadBorrow read(right);
        items.insert(items.end(), right.items.begin(), right.items.end());
    }
    return new_list_value(std::move(items));
}

RuntimeResult list_repeat(const RuntimeValue& list, std::int64_t n) {
    std::vector<RuntimeValue> unit = list_items(list);
    // After this n is at least 1 and unit is not empty.
    if (n <= 0 || unit.empty()) return new_list_value({});
    std::vector<RuntimeValue> items;
    const auto size = repeated_size(unit.size(), n, sizeof(RuntimeValue), items.max_size());
    if (!size) return repetition_too_large();
    try {
        // Reserving everything up front keeps the inserts below from reallocating: two items with
        // n = 3 need room for 6. A failed reservation thus becomes an error result here.
        items.reserve(*size);
    } catch (const std::bad_alloc&) {
        return repetition_too_large();
    } catch (const std::length_error&) {
        return repetition_too_large();
    }
    for (std::int64_t i = 0; i < n; ++i)
        items.insert(items.end(), unit.begin(), unit.end());
    return new_list_value(std::move(items));
}

RuntimeValue list_iadd(const RuntimeValue& a, const RuntimeValue& b) {
    // The items of b are copied before a's box is written: adding a list to
    // itself reads it whole first.
    std::vector<RuntimeValue> extra = b.is(Kind::List) ? list_items(b) : tuple_box(b).items;
    ListBox& box = list_box(a);
    {
        WriteBorrow write(box);
        // extra is a private copy, so its items are moved rather than copied again.
        box.items.insert(box.items.end(), std::make_move_iterator(extra.begin()),
                         std::make_move_iterator(extra.end()));
    }
    return a;
}

}  // namespace ko::py
