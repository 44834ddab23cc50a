/*
 * Implements the methods of lists and tuples as a chain of exact name comparisons leading to small
 * functions. For a list, the shared box is unwrapped once and handed on; a typical change fetches
 * its arguments, finds a position under a reader borrow, lets that borrow end, then edits under a
 * writer borrow. Tuples share the scanning helpers but take no borrow. Failures are returned
 * before the first change to the items.
 */
#include "pymethods/list_methods.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "py/comparison.h"
#include "py/conversions.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "py/tuple_value.h"
#include "pyfmt/value_text.h"
#include "pymethods/method_arg.h"

namespace ko::pymethods {

namespace {

using py::ExceptionKind;
using py::ListBox;
using py::ReadBorrow;
using py::RuntimeResult;
using py::RuntimeValue;
using py::WriteBorrow;
using Args = std::span<const RuntimeValue>;

// Scans compare items with value_eq, which reads nested lists (this very list
// among them when it contains itself), so every scan runs under a reader borrow
// and the writer borrow is taken only for the change that follows it. Items
// taken out of the list are released after the writer borrow ends.

std::optional<std::size_t> first_equal(const std::vector<RuntimeValue>& items,
                                       const RuntimeValue& x) {
    // The lowest matching index wins: in [2, 1, True], looking for 1 gives 1. No borrow is taken
    // here, so a caller scanning a list must already hold one.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (py::value_eq(items[i], x)) return i;
    }
    return std::nullopt;
}

// Goes through to the end instead of stopping at a match: for [1, True, 1.0, 2] and x = 1 the
// count is 3.
std::int64_t count_equal(const std::vector<RuntimeValue>& items, const RuntimeValue& x) {
    std::int64_t n = 0;
    for (const RuntimeValue& item : items) {
        if (py::value_eq(item, x)) ++n;
    }
    return n;
}

// The borrow ends on return, which lets the caller take the writer borrow next. The index holds
// only as long as the list is not changed in between.
std::optional<std::size_t> list_find(ListBox& box, const RuntimeValue& x) {
    ReadBorrow read(box);
    return first_equal(box.items, x);
}

void list_push(ListBox& box, RuntimeValue x) {
    WriteBorrow write(box);
    box.items.push_back(std::move(x));
}

// Value "{repr(x)} is not in list": index on lists and tuples alike.
std::unexpected<py::RuntimeException> not_in_list(const RuntimeValue& x) {
    // The repr keeps quotes, so a missing str a reads "'a' is not in list".
    return py::raise(ExceptionKind::Value, pyfmt::value_repr(x) + " is not in list");
}

RuntimeResult list_append(ListBox& box, Args args) {
    RuntimeResult x = method_arg(args, "append", 0);
    if (!x) return x;
    list_push(box, std::move(*x));
    return py::none_value();
}

RuntimeResult list_extend(ListBox& box, Args args) {
    RuntimeResult iterable = method_arg(args, "extend", 0);
    if (!iterable) return iterable;
    // A snapshot first: the list may be extended with itself.
    auto items = py::value_iter(*iterable);
    // A failed iteration returns here, before the writer borrow, so nothing has been appended.
    if (!items) return std::unexpected(std::move(items.error()));
    WriteBorrow write(box);
    // The snapshot belongs to this call, so its items can be moved instead of copied. Extending
    // [1, 2] with itself gives [1, 2, 1, 2].
    box.items.insert(box.items.end(), std::make_move_iterator(items->begin()),
                     std::make_move_iterator(items->end()));
    return py::none_value();
}

RuntimeResult list_insert(ListBox& box, Args args) {
    RuntimeResult position = method_arg(args, "insert", 0);
    if (!position) return position;
    // Both arguments are fetched before the position is converted, so a missing item is reported
    // ahead of a position of the wrong type.
    RuntimeResult x = method_arg(args, "insert", 1);
    if (!x) return x;
    const py::Result<std::int64_t> i = py::value_to_i64(*position);
    if (!i) return std::unexpected(i.error());
    WriteBorrow write(box);
    // With length 3, position -1 becomes 2, -5 becomes -2 and is raised to 0, and 10 is lowered to
    // 3, which is the end.
    const auto length = static_cast<std::int64_t>(box.items.size());
    // A position before the start inserts at the start, one past the end appends.
    const std::int64_t at = std::min(*i < 0 ? std::max<std::int64_t>(*i + length, 0) : *i, length);
    box.items.insert(box.items.begin() + at, std::move(*x));
    return py::none_value();
}

RuntimeResult list_pop(ListBox& box, Args args) {
    std::int64_t length = 0;
    {
        ReadBorrow read(box);
        length = static_cast<std::int64_t>(box.items.size());
    }
    // Emptiness first: pop on an empty list fails before its argument is read.
    if (length == 0) return py::raise(ExceptionKind::Index);
    std::int64_t at = length - 1;
    if (!args.empty()) {
        const py::Result<std::int64_t> i = py::value_to_i64(args[0]);
        if (!i) return std::unexpected(i.error());
        // The length is added once at most, and nothing is clamped, unlike insert: with length 3,
        // -1 means 2 and -3 means 0, while -4 gives -1 and 3 stays 3, both Index errors.
        at = *i < 0 ? *i + length : *i;
        if (at < 0 || at >= length) return py::raise(ExceptionKind::Index);
    }
    RuntimeValue item;
    {
        WriteBorrow write(box);
        // The item is moved out before erase closes the gap, since erase destroys the slot and the
        // value must still be returned.
        item = std::move(box.items[static_cast<std::size_t>(at)]);
        box.items.erase(box.items.begin() + at);
    }
    return item;
}

RuntimeResult list_remove(ListBox& box, Args args) {
    RuntimeResult x = method_arg(args, "remove", 0);
    if (!x) return x;
    // Just the first match goes: removing 1 from [1, 2, 1] leaves [2, 1].
    const std::optional<std::size_t> at = list_find(box, *x);
    if (!at) return py::raise(ExceptionKind::Value, "list.remove(x): x not in list");
    RuntimeValue gone;
    {
        WriteBorrow write(box);
        gone = std::move(box.items[*at]);
        box.items.erase(box.items.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    return py::none_value();
}

RuntimeResult list_index(ListBox& box, Args args) {
    // Only this argument is read, so a start or stop given after it has no effect.
    RuntimeResult x = method_arg(args, "index", 0);
    if (!x) return x;
    const std::optional<std::size_t> at = list_find(box, *x);
    if (!at) return not_in_list(*x);
    return py::int_value(static_cast<std::int64_t>(*at));
}

RuntimeResult list_count(ListBox& box, Args args) {
    RuntimeResult x = method_arg(args, "count", 0);
    if (!x) return x;
    // count_equal takes no borrow itself, so it is held here for the whole scan.
    ReadBorrow read(box);
    return py::int_value(count_equal(box.items, *x));
}

RuntimeResult list_clear(ListBox& box) {
    std::vector<RuntimeValue> gone;
    {
        WriteBorrow write(box);
        // Swapping with an empty vector empties the list in one step, leaving the old items to be
        // destroyed when the function returns.
        gone.swap(box.items);
    }
    return py::none_value();
}

RuntimeResult list_add(ListBox& box, Args args) {
    RuntimeResult x = method_arg(args, "add", 0);
    if (!x) return x;
    // The search has given up its reader borrow before list_push takes the writer borrow. An equal
    // item already present is kept and the new one dropped: adding True to [1] changes nothing.
    if (!list_find(box, *x)) list_push(box, std::move(*x));
    return py::none_value();
}

RuntimeResult list_update(ListBox& box, Args args) {
    RuntimeResult iterable = method_arg(args, "update", 0);
    if (!iterable) return iterable;
    // Iterating over a snapshot keeps the loop below valid when the argument is this same list, as
    // each push may reallocate the items.
    auto items = py::value_iter(*iterable);
    if (!items) return std::unexpected(std::move(items.error()));
    for (RuntimeValue& item : *items) {
        // Each item is searched for in the list as it has grown so far, so repeats within the
        // argument are dropped too: [1] updated with [2, 2, 1] becomes [1, 2].
        if (!list_find(box, item)) list_push(box, std::move(item));
    }
    return py::none_value();
}

}  // namespace

RuntimeResult list_method(const RuntimeValue& list, std::string_view name, Args args) {
    ListBox& box = py::list_box(list);
    if (name == "append") return list_append(box, args);
    if (name == "extend") return list_extend(box, args);
    if (name == "insert") return list_insert(box, args);
    if (name == "pop") return list_pop(box, args);
    if (name == "remove") return list_remove(box, args);
    if (name == "index") return list_index(box, args);
    if (name == "count") return list_count(box, args);
    if (name == "clear") return list_clear(box);
    if (name == "copy") return py::new_list_value(py::list_items(list));
    if (name == "add") return list_add(box, args);
    if (name == "update") return list_update(box, args);
    return py::raise(ExceptionKind::Unsupported, "method ." + std::string(name));
}

RuntimeResult tuple_method(const RuntimeValue& tuple, std::string_view name, Args args) {
    const std::vector<RuntimeValue>& items = py::tuple_box(tuple).items;  // never changes
    if (name == "index") {
        RuntimeResult x = method_arg(args, "index", 0);
        if (!x) return x;
        // The scan can run without a borrow because a tuple's items stay fixed.
        const std::optional<std::size_t> at = first_equal(items, *x);
        if (!at) return not_in_list(*x);
        return py::int_value(static_cast<std::int64_t>(*at));
    }
    if (name == "count") {
        RuntimeResult x = method_arg(args, "count", 0);
        if (!x) return x;
        return py::int_value(count_equal(items, *x));
    }
    return py::raise(ExceptionKind::Unsupported, "method ." + std::string(name));
}

}  // namespace ko::pymethods
