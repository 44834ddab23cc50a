#include "pymethods/set_methods.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "py/comparison.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "py/set_value.h"
#include "pyfmt/value_text.h"
#include "pymethods/method_arg.h"

namespace ko::pymethods {

namespace {

using py::ExceptionKind;
using py::ListBox;
using py::RuntimeResult;
using py::RuntimeValue;
using py::WriteBorrow;
using Args = std::span<const RuntimeValue>;
using Items = std::vector<RuntimeValue>;

// The receiver's items are read once, as a snapshot, before anything else; all
// membership tests run on the snapshot and on materialised arguments, so no
// borrow is held while value_eq runs, and the receiver's box is only ever
// taken for writing.

std::optional<std::size_t> position_in(const Items& items, const RuntimeValue& x) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (py::value_eq(items[i], x)) return i;
    }
    return std::nullopt;
}

bool is_in(const Items& items, const RuntimeValue& x) {
    return position_in(items, x).has_value();
}

RuntimeValue new_set(Items unique_items) {
    auto* box = new ListBox;
    box->items = std::move(unique_items);
    return RuntimeValue::adopt_box(py::Kind::Set, box);
}

// Replaces the receiver's items; the old ones are released after the writer
// borrow ends.
void replace_items(ListBox& box, Items fresh) {
    Items gone;
    {
        WriteBorrow write(box);
        gone.swap(box.items);
        box.items = std::move(fresh);
    }
}

// Removes the item at `at` (a position in the snapshot, which is the box's
// current content) and gives it back.
RuntimeValue take_item(ListBox& box, std::size_t at) {
    RuntimeValue item;
    {
        WriteBorrow write(box);
        item = std::move(box.items[at]);
        box.items.erase(box.items.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return item;
}

RuntimeResult set_add(ListBox& box, const Items& items, Args args) {
    RuntimeResult x = method_arg(args, "add", 0);
    if (!x) return x;
    if (!is_in(items, *x)) {
        WriteBorrow write(box);
        box.items.push_back(std::move(*x));
    }
    return py::none_value();
}

RuntimeResult set_remove(ListBox& box, const Items& items, std::string_view name, Args args,
                         bool absent_fails) {
    RuntimeResult x = method_arg(args, name, 0);
    if (!x) return x;
    const std::optional<std::size_t> at = position_in(items, *x);
    if (!at) {
        if (absent_fails) return py::raise(ExceptionKind::Key, pyfmt::value_repr(*x));
        return py::none_value();
    }
    RuntimeValue gone = take_item(box, *at);
    return py::none_value();
}

// The receiver's items, then every item of every argument not yet present.
Items union_of(const Items& items, const std::vector<Items>& others) {
    Items result = items;
    for (const Items& other : others) {
        for (const RuntimeValue& item : other) {
            if (!is_in(result, item)) result.push_back(item);
        }
    }
    return result;
}

// The receiver's items that are in every argument (keep_common) or in none.
Items filter_by(const Items& items, const std::vector<Items>& others, bool keep_common) {
    Items result;
    for (const RuntimeValue& item : items) {
        const bool keep = keep_common
                              ? std::all_of(others.begin(), others.end(),
                                            [&](const Items& o) { return is_in(o, item); })
                              : std::none_of(others.begin(), others.end(),
                                             [&](const Items& o) { return is_in(o, item); });
        if (keep) result.push_back(item);
    }
    return result;
}

Items symmetric_difference(const Items& items, Items other) {
    const Items distinct = py::unique_values(std::move(other));
    Items result;
    for (const RuntimeValue& item : items) {
        if (!is_in(distinct, item)) result.push_back(item);
    }
    for (const RuntimeValue& item : distinct) {
        if (!is_in(items, item)) result.push_back(item);
    }
    return result;
}

// Every item of `part` is in `whole` (true for an empty part).
bool all_in(const Items& part, const Items& whole) {
    return std::all_of(part.begin(), part.end(),
                       [&](const RuntimeValue& item) { return is_in(whole, item); });
}

bool none_in(const Items& part, const Items& whole) {
    return std::none_of(part.begin(), part.end(),
                        [&](const RuntimeValue& item) { return is_in(whole, item); });
}

// The methods whose arguments were materialised first. Nothing is returned for
// a name that is not one of them.
std::optional<RuntimeResult> with_materialised(ListBox& box, const Items& items,
                                               std::string_view name, Args args,
                                               std::vector<Items>& others) {
    if (name == "pop") {
        if (items.empty()) return py::raise(ExceptionKind::Key, "'pop from an empty set'");
        return take_item(box, 0);
    }
    if (name == "clear") {
        replace_items(box, {});
        return py::none_value();
    }
    if (name == "copy") return new_set(items);
    if (name == "union") return new_set(union_of(items, others));
    if (name == "update") {
        replace_items(box, union_of(items, others));
        return py::none_value();
    }
    if (name == "intersection") return new_set(filter_by(items, others, true));
    if (name == "intersection_update") {
        replace_items(box, filter_by(items, others, true));
        return py::none_value();
    }
    if (name == "difference") return new_set(filter_by(items, others, false));
    if (name == "difference_update") {
        replace_items(box, filter_by(items, others, false));
        return py::none_value();
    }
    const bool one_argument = name == "symmetric_difference" || name == "issubset" ||
                              name == "issuperset" || name == "isdisjoint";
    if (!one_argument) return std::nullopt;
    RuntimeResult present = method_arg(args, name, 0);
    if (!present) return present;
    Items& x = others.front();
    if (name == "symmetric_difference") return new_set(symmetric_difference(items, std::move(x)));
    if (name == "issubset") return py::bool_value(all_in(items, x));
    if (name == "issuperset") return py::bool_value(all_in(x, items));
    return py::bool_value(none_in(items, x));  // isdisjoint
}

}  // namespace

RuntimeResult set_method(const RuntimeValue& set, std::string_view name, Args args) {
    ListBox& box = py::list_box(set);
    const Items items = py::list_items(set);
    if (name == "add") return set_add(box, items, args);
    if (name == "remove") return set_remove(box, items, name, args, true);
    if (name == "discard") return set_remove(box, items, name, args, false);
    // Every other name, unknown ones included, sees its arguments materialised
    // first: a non-iterable argument fails before the name is examined.
    std::vector<Items> others;
    others.reserve(args.size());
    for (const RuntimeValue& arg : args) {
        auto materialised = py::value_iter(arg);
        if (!materialised) return std::unexpected(std::move(materialised.error()));
        others.push_back(std::move(*materialised));
    }
    if (std::optional<RuntimeResult> result = with_materialised(box, items, name, args, others))
        return std::move(*result);
    return py::raise(ExceptionKind::Unsupported, "method set." + std::string(name));
}

}  // namespace ko::pymethods
