#include "pymethods/dict_methods.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "py/comparison.h"
#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/tuple_value.h"
#include "pyfmt/value_text.h"
#include "pymethods/method_arg.h"

namespace ko::pymethods {

namespace {

using py::DictBox;
using py::DictEntry;
using py::ExceptionKind;
using py::ReadBorrow;
using py::RuntimeResult;
using py::RuntimeValue;
using py::WriteBorrow;
using Args = std::span<const RuntimeValue>;

// Position of the first entry whose key equals `key`. Keys are compared under a
// reader borrow (a key may be this very dict); changes take the writer borrow
// afterwards, never both at once.
std::optional<std::size_t> find_key(DictBox& box, const RuntimeValue& key) {
    ReadBorrow read(box);
    for (std::size_t i = 0; i < box.entries.size(); ++i) {
        if (py::value_eq(box.entries[i].key, key)) return i;
    }
    return std::nullopt;
}

RuntimeResult dict_get(DictBox& box, Args args) {
    RuntimeResult key = method_arg(args, "get", 0);
    if (!key) return key;
    {
        ReadBorrow read(box);
        for (const DictEntry& entry : box.entries) {
            if (py::value_eq(entry.key, *key)) return entry.value;
        }
    }
    return args.size() >= 2 ? args[1] : py::none_value();
}

RuntimeResult dict_pop(DictBox& box, Args args) {
    RuntimeResult key = method_arg(args, "pop", 0);
    if (!key) return key;
    const std::optional<std::size_t> at = find_key(box, *key);
    if (!at) {
        if (args.size() >= 2) return args[1];
        return py::raise(ExceptionKind::Key, pyfmt::value_repr(*key));
    }
    DictEntry gone;  // the key is released after the writer borrow ends
    {
        WriteBorrow write(box);
        gone = std::move(box.entries[*at]);
        box.entries.erase(box.entries.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    return std::move(gone.value);
}

// A new list made of one value per entry, in entry order.
template <class Pick>
RuntimeValue entry_list(DictBox& box, Pick pick) {
    std::vector<RuntimeValue> items;
    {
        ReadBorrow read(box);
        items.reserve(box.entries.size());
        for (const DictEntry& entry : box.entries)
            items.push_back(pick(entry));
    }
    return py::new_list_value(std::move(items));
}

std::vector<DictEntry> entries_of(DictBox& box) {
    ReadBorrow read(box);
    return box.entries;
}

RuntimeResult dict_clear(DictBox& box) {
    std::vector<DictEntry> gone;
    {
        WriteBorrow write(box);
        gone.swap(box.entries);
    }
    return py::none_value();
}

RuntimeResult dict_update(const RuntimeValue& dict, Args args) {
    RuntimeResult other = method_arg(args, "update", 0);
    if (!other) return other;
    if (!other->is(py::Kind::Dict))
        return py::raise(ExceptionKind::Unsupported, "dict.update with a non-dict");
    // Updating a dict with itself assigns every entry its own value: nothing
    // changes. Skipping it also keeps a NaN key (never equal to itself) from
    // being appended a second time.
    if (other->box() == dict.box()) return py::none_value();
    // The entries are copied first, so no borrow of the other dict is held
    // while this one is written.
    for (DictEntry& entry : entries_of(py::dict_box(*other)))
        py::dict_set_item(dict, entry.key, std::move(entry.value));
    return py::none_value();
}

}  // namespace

RuntimeResult dict_method(const RuntimeValue& dict, std::string_view name, Args args) {
    DictBox& box = py::dict_box(dict);
    if (name == "get") return dict_get(box, args);
    if (name == "pop") return dict_pop(box, args);
    if (name == "keys") return entry_list(box, [](const DictEntry& e) { return e.key; });
    if (name == "values") return entry_list(box, [](const DictEntry& e) { return e.value; });
    if (name == "items") {
        return entry_list(box, [](const DictEntry& e) {
            return py::new_tuple_value({e.key, e.value});
        });
    }
    if (name == "copy") return py::new_dict_value(entries_of(box));
    if (name == "clear") return dict_clear(box);
    if (name == "update") return dict_update(dict, args);
    return py::raise(ExceptionKind::Unsupported, "method ." + std::string(name));
}

}  // namespace ko::pymethods
