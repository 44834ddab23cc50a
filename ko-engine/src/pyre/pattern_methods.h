// The methods of re.Pattern values, as the method dispatcher hands them over:
// the arguments are checked here, then the value-level operations of
// value_matching.h run.
#pragma once

#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pyre {

// p.name(*args) for a re.Pattern value p:
//   "match", "search"  (text, position = 0): no argument Type "{name}()"; a text
//                      that is not a str Type "a str is required"; a position
//                      that is a bool or int is taken as it is, a big int is
//                      Unsupported "an integer beyond 64 bits", any other kind
//                      Type "an integer is required"
//   "split"            (text, maxsplit = 0): no argument Type "split()"; a text
//                      that is not a str Type "a str is required"; maxsplit
//                      through value_to_i64
//   "sub"              (replacement, text): fewer than two arguments Type
//                      "sub()"; a text that is not a str Type "a str is
//                      required"; the replacement goes unchecked to re_sub_value
// Arguments beyond those read are ignored. Any other name ("fullmatch"
// included): Unsupported "re.{}" with the name.
[[nodiscard]] py::RuntimeResult pattern_method(const py::RuntimeValue& pattern,
                                               std::string_view name,
                                               std::span<const py::RuntimeValue> args);

}  // namespace ko::pyre
