#include "py/dict_value.h"

#include <utility>

#include "py/comparison.h"

namespace ko::py {

RuntimeValue new_dict_value(std::vector<DictEntry> entries) {
    auto* box = new DictBox;
    box->entries = std::move(entries);
    return RuntimeValue::adopt_box(Kind::Dict, box);
}

void dict_set_item(const RuntimeValue& dict, const RuntimeValue& key, RuntimeValue value) {
    DictBox& box = dict_box(dict);
    // The scan compares keys, which may read this very dict (a dict used as its
    // own key), so it runs under a reader borrow; the writer borrow is taken
    // only for the change itself.
    std::size_t found = box.entries.size();
    {
        ReadBorrow read(box);
        for (std::size_t i = 0; i < box.entries.size(); ++i) {
            if (value_eq(box.entries[i].key, key)) {
                found = i;
                break;
            }
        }
    }
    RuntimeValue old;  // released after the writer borrow ends
    {
        WriteBorrow write(box);
        if (found < box.entries.size()) {
            old =
                std::exchange(box.entries[found].value, std::move(value));  // the stored key stays
        } else {
            box.entries.push_back(DictEntry{key, std::move(value)});
        }
    }
}

std::vector<RuntimeValue> dict_keys(const RuntimeValue& dict) {
    DictBox& box = dict_box(dict);
    ReadBorrow read(box);
    std::vector<RuntimeValue> keys;
    keys.reserve(box.entries.size());
    for (const DictEntry& entry : box.entries)
        keys.push_back(entry.key);
    return keys;
}

}  // namespace ko::py
