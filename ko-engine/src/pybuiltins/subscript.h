// Subscripts, slices and len() of runtime values. None of them charges a work
// step; a list, set or dict is read under a reader borrow.
//
// Positions in a str count characters (Unicode scalar values), never bytes.
#pragma once

#include <cstdint>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// container[key]:
//   str, list, tuple  the key is an index: bool as 0 or 1, int as itself; a big
//                     int is Unsupported "an integer beyond 64 bits", any other
//                     kind Type "an integer is required"; a negative index counts
//                     from the end once; outside 0..length-1 an Index failure.
//                     A str gives a new one-character str.
//   dict              the value of the first entry whose key is value_eq to key;
//                     none: Key whose message is value_repr of the key.
//   re.Match          the text of the group an int key numbers or a str key
//                     names, None when the group took no part; a key of any
//                     other kind, or one naming no group: Index.
//   anything else     Type "object is not subscriptable".
[[nodiscard]] py::RuntimeResult get_item(const py::RuntimeValue& container,
                                         const py::RuntimeValue& key);

// sequence[start:stop] (no step): bounds count from the end when negative, then
// are clamped to 0..length; start >= stop gives an empty result. A str gives a
// str, a tuple a tuple, a list, set or dict (its keys) a list; every other kind
// Type "object is not iterable". An omitted start is 0, an omitted stop any
// integer at or beyond the length.
[[nodiscard]] py::RuntimeResult get_slice(const py::RuntimeValue& sequence, std::int64_t start,
                                          std::int64_t stop);

// len(v) as an int: characters of a str, items of a list, set or tuple, entries
// of a dict. Every other kind: Type "object has no len()".
[[nodiscard]] py::RuntimeResult value_len(const py::RuntimeValue& v);

}  // namespace ko::pybuiltins
