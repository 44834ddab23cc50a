/*
 * Tests whether a container holds a value. Text is searched as bytes; dict keys and the items of
 * lists, sets and tuples are scanned in place until value_eq finds a match. Any other kind goes
 * through value_iter first. The scans are linear, for sets and dicts too.
 */
#include "pybuiltins/membership.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "py/borrow.h"
#include "py/comparison.h"
#include "py/dict_value.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "py/str_value.h"
#include "py/tuple_value.h"

namespace ko::pybuiltins {

using py::Kind;
using py::RuntimeValue;

namespace {

bool any_equal(const std::vector<RuntimeValue>& items, const RuntimeValue& needle) {
    return std::any_of(items.begin(), items.end(),
                       [&needle](const RuntimeValue& item) { return py::value_eq(item, needle); });
}

}  // namespace

py::Result<bool> value_contains(const RuntimeValue& container, const RuntimeValue& needle) {
    switch (container.kind()) {
        case Kind::Str:
            if (!needle.is(Kind::Str))
                return py::raise(py::ExceptionKind::Type, "a str is required");
            // In UTF-8 a lead byte never equals a continuation byte, so a byte match cannot start
            // inside a character.
            return py::str_bytes(container).find(py::str_bytes(needle)) != std::string_view::npos;
        case Kind::Dict: {
            py::DictBox& box = py::dict_box(container);
            // The borrow lasts for the whole scan, because value_eq runs while iterators into the
            // entries are live.
            py::ReadBorrow read(box);
            return std::any_of(
                box.entries.begin(), box.entries.end(),
                [&needle](const py::DictEntry& entry) { return py::value_eq(entry.key, needle); });
        }
        case Kind::List:
        case Kind::Set: {
            py::ListBox& box = py::list_box(container);
            py::ReadBorrow read(box);
            return any_equal(box.items, needle);
        }
        case Kind::Tuple:
            return any_equal(py::tuple_box(container).items, needle);
        default: {
            auto items = py::value_iter(container);  // fails for the kinds left
            if (!items) return std::unexpected(std::move(items.error()));
            return any_equal(*items, needle);
        }
    }
}

}  // namespace ko::pybuiltins
