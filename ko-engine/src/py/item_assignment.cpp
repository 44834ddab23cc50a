/*
 * Carries out container[key] = value by the container's kind. Lists are handled here, dicts go to
 * dict_set_item, and other kinds raise Type. The value is moved along the way.
 */
#include "py/item_assignment.h"

#include <utility>

#include "py/conversions.h"
#include "py/dict_value.h"
#include "py/list_value.h"

namespace ko::py {

namespace {

RuntimeStatus list_set_item(const RuntimeValue& list, const RuntimeValue& key, RuntimeValue value) {
    // Converted before the borrow starts, so a bad key returns with the list untouched.
    const auto index = value_to_i64(key);
    if (!index) return std::unexpected(index.error());
    ListBox& box = list_box(list);
    RuntimeValue old;  // released after the writer borrow ends
    {
        WriteBorrow write(box);
        const auto length = static_cast<std::int64_t>(box.items.size());
        // With length 3, -1 becomes 2, while -4 becomes -1 and fails the range test.
        const std::int64_t at = *index < 0 ? *index + length : *index;
        if (at < 0 || at >= length) return raise(ExceptionKind::Index);
        // The exchange keeps the old item alive in old, so overwriting the slot releases nothing
        // under the borrow.
        old = std::exchange(box.items[static_cast<std::size_t>(at)], std::move(value));
    }
    return {};
}

}  // namespace

RuntimeStatus set_item(const RuntimeValue& container, const RuntimeValue& key, RuntimeValue value) {
    switch (container.kind()) {
        case Kind::List:
            return list_set_item(container, key, std::move(value));
        case Kind::Dict:
            dict_set_item(container, key, std::move(value));
            return {};
        default:
            return raise(ExceptionKind::Type, "object does not support item assignment");
    }
}

}  // namespace ko::py
