// The "in" test.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// needle in container, as a plain truth value:
//   str        the needle must be a str (else Type "a str is required"); whether
//              its bytes occur in the text (the empty text always does)
//   dict       whether some key is value_eq to the needle
//   otherwise  whether some item of value_iter is value_eq to the needle;
//              value_iter's failure (Type "object is not iterable") is returned
[[nodiscard]] py::Result<bool> value_contains(const py::RuntimeValue& container,
                                              const py::RuntimeValue& needle);

}  // namespace ko::pybuiltins
