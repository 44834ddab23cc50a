/*
 * Supplies the items that loops run over. iter_start makes a live iterator for a list and
 * otherwise a snapshot of what value_iter copies out. Both forms share index_, and next tells them
 * apart by whether list_ holds a list.
 */
#include "py/iteration.h"

#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/str_value.h"
#include "py/tuple_value.h"

namespace ko::py {

Result<std::vector<RuntimeValue>> value_iter(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Str: {
            const std::string_view text = str_bytes(v);
            std::vector<RuntimeValue> chars;
            // A character takes at least one byte, so the byte count is always enough room.
            chars.reserve(text.size());
            // The loop has no step of its own: next_char_value moves pos forward.
            for (std::size_t pos = 0; pos < text.size();)
                chars.push_back(next_char_value(text, pos));
            return chars;
        }
        case Kind::List:
        case Kind::Set:
            return list_items(v);
        case Kind::Tuple:
            return tuple_box(v).items;
        case Kind::Dict:
            return dict_keys(v);
        default:
            return raise(ExceptionKind::Type, "object is not iterable");
    }
}

ValueIterator ValueIterator::live(RuntimeValue list) {
    ValueIterator it;
    it.list_ = std::move(list);
    return it;
}

ValueIterator ValueIterator::snapshot(std::vector<RuntimeValue> items) {
    ValueIterator it;
    it.items_ = std::move(items);
    return it;
}

std::optional<RuntimeValue> ValueIterator::next() {
    if (list_.is(Kind::List)) {
        ListBox& box = list_box(list_);
        // The borrow covers this call only, so the loop body may change the list between items.
        ReadBorrow read(box);
        // After two items the third call leaves index_ at 3, so an item then appended at position
        // 2 is not visited.
        const std::size_t at = index_++;  // advances on every call
        if (at < box.items.size()) return box.items[at];
        return std::nullopt;
    }
    // Each position is handed out once, so the item can be moved.
    if (index_ < items_.size()) return std::move(items_[index_++]);
    return std::nullopt;
}

Result<ValueIterator> iter_start(const RuntimeValue& v) {
    if (v.is(Kind::List)) return ValueIterator::live(v);
    auto items = value_iter(v);
    if (!items) return std::unexpected(std::move(items.error()));
    return ValueIterator::snapshot(std::move(*items));
}

}  // namespace ko::py
