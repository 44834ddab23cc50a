/*
 * Implements indexing, slicing and length by switching on the kind of the value and handing the
 * work to helpers shaped by its storage. Positions in a str are turned into byte offsets by
 * scanning its UTF-8, so their cost grows with the text, while list and tuple items are reached
 * directly. Keys of a str, list or tuple pass through resolve_index, which fails outside the
 * range; slice bounds pass through clamp_bounds, which cannot fail. Where a ReadBorrow is taken,
 * it stays in scope until the result has been built.
 */
#include "pybuiltins/subscript.h"

#include <string>
#include <string_view>
#include <vector>

#include "py/borrow.h"
#include "py/comparison.h"
#include "py/conversions.h"
#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/match_value.h"
#include "py/str_value.h"
#include "py/tuple_value.h"
#include "pyfmt/value_text.h"
#include "pyre/match_data.h"

namespace ko::pybuiltins {

using py::ExceptionKind;
using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

// Texts are valid UTF-8: a character starts at every byte that is not a
// continuation byte (10xxxxxx).
bool starts_char(char byte) {
    // For example, "é" is the bytes C3 A9: C3 & C0 is C0, so it starts a character, and A9 & C0 is
    // 80, so it does not.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::int64_t char_count(std::string_view text) {
    std::int64_t n = 0;
    for (char byte : text)
        n += starts_char(byte) ? 1 : 0;
    return n;
}

// Byte offset of character `index` (0 <= index <= count); text.size() for the count.
std::size_t char_offset(std::string_view text, std::int64_t index) {
    std::size_t pos = 0;
    // Counting from -1 makes the first starting byte character 0. In "aé" index 1 gives offset 1;
    // index 2, the count, is never matched, so the loop runs out and the size 3 is returned, which
    // get_slice relies on for a stop at the end.
    for (std::int64_t seen = -1; pos < text.size(); ++pos) {
        if (starts_char(text[pos]) && ++seen == index) return pos;
    }
    return text.size();
}

// The position an index names in a sequence of `length` items, or an Index failure.
py::Result<std::size_t> resolve_index(const RuntimeValue& key, std::int64_t length) {
    auto index = py::value_to_i64(key);  // converted before any bound test
    if (!index) return std::unexpected(std::move(index.error()));
    std::int64_t i = *index;
    if (i < 0) i += length;  // once: -length is the first item, -length-1 fails
    // With length 0 this rejects every index, so callers need no separate test for an empty
    // sequence.
    if (i < 0 || i >= length) return py::raise(ExceptionKind::Index);
    return static_cast<std::size_t>(i);
}

RuntimeResult str_item(const RuntimeValue& text_value, const RuntimeValue& key) {
    const std::string_view text = py::str_bytes(text_value);
    // The whole text is counted first because a negative index can't be resolved without the
    // length. Success means the character exists, so the offset found below lies inside the text.
    auto at = resolve_index(key, char_count(text));
    if (!at) return std::unexpected(std::move(at.error()));
    std::size_t pos = char_offset(text, static_cast<std::int64_t>(*at));
    return py::next_char_value(text, pos);
}

RuntimeResult sequence_item(const std::vector<RuntimeValue>& items, const RuntimeValue& key) {
    auto at = resolve_index(key, static_cast<std::int64_t>(items.size()));
    if (!at) return std::unexpected(std::move(at.error()));
    // The result holds its own RuntimeValue and no reference to items, so get_item can let a
    // list's borrow end on return.
    return items[*at];
}

RuntimeResult dict_item(const RuntimeValue& dict, const RuntimeValue& key) {
    py::DictBox& box = py::dict_box(dict);
    {
        // The inner block ends the borrow before the key is formatted for the failure message. The
        // search is linear, comparing entries in stored order.
        py::ReadBorrow read(box);
        for (const py::DictEntry& entry : box.entries) {
            if (py::value_eq(entry.key, key)) return entry.value;
        }
    }
    return py::raise(ExceptionKind::Key, pyfmt::value_repr(key));
}

// A re.Match subscript: an int key is a group number, a str key a group name;
// every other kind (bool included) names no group.
RuntimeResult match_item(const RuntimeValue& match, const RuntimeValue& key) {
    const py::MatchBox& box = py::match_box(match);
    pyre::GroupKey group;
    if (key.is(Kind::Int)) {
        group = key.as_int();
    } else if (key.is(Kind::Str)) {
        group = py::str_bytes(key);
    } else {
        return py::raise(ExceptionKind::Index);
    }
    if (!box.match) return py::raise(ExceptionKind::Index);  // a default box has no groups
    auto text = pyre::match_group(*box.match, group);
    if (!text) {
        // The regex error kinds map one to one onto runtime exception kinds; Unsupported and Other
        // carry their message along, while Index drops it.
        switch (text.error().kind) {
            case pyre::ReErrorKind::Index:
                return py::raise(ExceptionKind::Index);
            case pyre::ReErrorKind::Unsupported:
                return py::raise(ExceptionKind::Unsupported, std::move(text.error().message));
            case pyre::ReErrorKind::Other:
                return py::raise(ExceptionKind::Other, std::move(text.error().message));
        }
    }
    if (!*text) return py::none_value();  // the group took no part
    return py::new_str_value(**text);
}

// The slice bounds start..stop of `n` items after counting from the end and clamping.
struct Bounds {
    std::size_t start;
    std::size_t stop;  // start <= stop <= n
};

// With n = 5, the bounds (-3, 9) become 2..5, (-9, 2) become 0..2 and (4, 1) become the empty
// 1..1. Adding n must come before the floor at 0, or every negative bound would collapse to 0.
Bounds clamp_bounds(std::int64_t start, std::int64_t stop, std::int64_t n) {
    if (start < 0) start += n;
    if (start < 0) start = 0;
    if (stop < 0) stop += n;
    if (stop < 0) stop = 0;
    if (stop > n) stop = n;
    // This runs last because stop is by now within 0..n, so it also limits a start beyond the end:
    // (8, 9) with n = 5 gives 5..5.
    if (start > stop) start = stop;
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(stop)};
}

std::vector<RuntimeValue> slice_items(const std::vector<RuntimeValue>& items, std::int64_t start,
                                      std::int64_t stop) {
    const Bounds b = clamp_bounds(start, stop, static_cast<std::int64_t>(items.size()));
    // The iterator range is valid because clamp_bounds guarantees start <= stop <= n; equal bounds
    // give an empty vector.
    return std::vector<RuntimeValue>(items.begin() + static_cast<std::ptrdiff_t>(b.start),
                                     items.begin() + static_cast<std::ptrdiff_t>(b.stop));
}

}  // namespace

RuntimeResult get_item(const RuntimeValue& container, const RuntimeValue& key) {
    switch (container.kind()) {
        case Kind::Str:
            return str_item(container, key);
        case Kind::List: {
            py::ListBox& box = py::list_box(container);
            py::ReadBorrow read(box);
            return sequence_item(box.items, key);
        }
        case Kind::Tuple:
            return sequence_item(py::tuple_box(container).items, key);
        case Kind::Dict:
            // dict_item takes its own borrow, unlike the list case above, where it is taken here.
            return dict_item(container, key);
        case Kind::Match:
            return match_item(container, key);
        // A Set ends up here as well, although get_slice and value_len accept one.
        default:
            return py::raise(ExceptionKind::Type, "object is not subscriptable");
    }
}

RuntimeResult get_slice(const RuntimeValue& sequence, std::int64_t start, std::int64_t stop) {
    switch (sequence.kind()) {
        case Kind::Str: {
            const std::string_view text = py::str_bytes(sequence);
            const Bounds b = clamp_bounds(start, stop, char_count(text));
            // Both offsets fall on the start of a character or the end of the text, so the cut
            // never splits one. For "aéb" with bounds 1..2 they are 1 and 3, and the two bytes
            // between them are "é".
            const std::size_t from = char_offset(text, static_cast<std::int64_t>(b.start));
            const std::size_t to = char_offset(text, static_cast<std::int64_t>(b.stop));
            return py::new_str_value(text.substr(from, to - from));
        }
        case Kind::List:
        // A set is stored in a ListBox like a list, so both share this path and the result is a
        // list for either.
        case Kind::Set: {
            py::ListBox& box = py::list_box(sequence);
            py::ReadBorrow read(box);
            return py::new_list_value(slice_items(box.items, start, stop));
        }
        case Kind::Tuple:
            return py::new_tuple_value(slice_items(py::tuple_box(sequence).items, start, stop));
        case Kind::Dict:
            return py::new_list_value(slice_items(py::dict_keys(sequence), start, stop));
        default:
            return py::raise(ExceptionKind::Type, "object is not iterable");
    }
}

RuntimeResult value_len(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Str:
            // Only a str has to be scanned for its length; the other kinds read a stored size.
            return py::int_value(char_count(py::str_bytes(v)));
        case Kind::List:
        case Kind::Set: {
            py::ListBox& box = py::list_box(v);
            py::ReadBorrow read(box);
            return py::int_value(static_cast<std::int64_t>(box.items.size()));
        }
        case Kind::Tuple:
            return py::int_value(static_cast<std::int64_t>(py::tuple_box(v).items.size()));
        case Kind::Dict: {
            py::DictBox& box = py::dict_box(v);
            py::ReadBorrow read(box);
            return py::int_value(static_cast<std::int64_t>(box.entries.size()));
        }
        default:
            return py::raise(ExceptionKind::Type, "object has no len()");
    }
}

}  // namespace ko::pybuiltins
