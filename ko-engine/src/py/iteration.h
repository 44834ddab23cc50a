// Loops over values.
//
// A loop over a list is live: it keeps the list alive and sees every change
// made while it runs (appended items are visited; when an item at or before the
// position is removed, the item moving into the visited position is skipped).
// A loop over anything else runs over a snapshot taken at its start.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

// New references to a value's items: one one-character str per character of a
// str, the items of a list, set or tuple, the keys of a dict, in order. Every
// other kind: Type "object is not iterable".
[[nodiscard]] Result<std::vector<RuntimeValue>> value_iter(const RuntimeValue& v);

class ValueIterator {
  public:
    // A live loop over a list (one more reference to its box).
    static ValueIterator live(RuntimeValue list);
    // A loop over a snapshot of items.
    static ValueIterator snapshot(std::vector<RuntimeValue> items);

    // The next item, or nothing after the last.
    [[nodiscard]] std::optional<RuntimeValue> next();

  private:
    RuntimeValue list_;                // the live form's list, else None
    std::vector<RuntimeValue> items_;  // the snapshot form's items
    std::size_t index_ = 0;            // next position
};

// A live iterator for a list; a snapshot of value_iter for every other kind
// (its failure returned unchanged).
[[nodiscard]] Result<ValueIterator> iter_start(const RuntimeValue& v);

// The next value of the loop, or nothing at its end.
[[nodiscard]] inline std::optional<RuntimeValue> iter_next(ValueIterator& it) {
    return it.next();
}

}  // namespace ko::py
