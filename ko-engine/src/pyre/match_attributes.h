// The attributes and subscripts of re.Match values.
//
// A group key is an int (a group number, 0 for the whole match) or a str (a
// group name); a number outside 0..group count, a name the pattern does not
// have, and a key of any other kind (bool, big int, float, None ...) are an
// Index failure with no message.
#pragma once

#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"
#include "pyre/match_data.h"

namespace ko::pyre {

// The text of the group `key` names as a new str, None when the group took no
// part; Index for a key that names no group.
[[nodiscard]] py::RuntimeResult match_group_value(const MatchData& match,
                                                  const py::RuntimeValue& key);

// match[key], the subscript of a re.Match value: match_group_value.
[[nodiscard]] py::RuntimeResult match_item(const py::RuntimeValue& match,
                                           const py::RuntimeValue& key);

// m.name(*args) for a re.Match value m:
//   "group"   no key: group 0; one key: its text; two or more: a tuple of their
//             texts (the first failure instead)
//   "groups"  a tuple of groups 1..count, a group that took no part giving a
//             clone of the first argument, or None without one
//   "start", "end"  characters of the subject before the group's start / end,
//             -1 when it took no part; the key is the first argument, or 0
//   "span"    the tuple (start, end), (-1, -1) when the group took no part
// Arguments beyond those read are ignored. Any other name: Unsupported
// "Match.{}" with the name.
[[nodiscard]] py::RuntimeResult match_attribute(const py::RuntimeValue& match,
                                                std::string_view name,
                                                std::span<const py::RuntimeValue> args);

}  // namespace ko::pyre
