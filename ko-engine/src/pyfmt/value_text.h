// The two texts of every runtime value: its plain text (Python's str) and its
// representation (Python's repr), with the element texts containers are built
// from. The number and string cores they use are float_repr.h, int_text.h and
// string_repr.h; the container layouts are repr_layout.h.
//
// Neither text ever fails. A list, set or dict is read under a reader borrow
// for the duration of the call; a container met again inside itself is written
// "[...]" (list), "{...}" (dict and set) or "(...)" (tuple), as Python does,
// so a value that contains itself still prints.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "py/value.h"

namespace ko::pyfmt {

// str(v): a str's own text unquoted; a Fraction "3" (denominator 1) or "-1/2",
// with no digit limit; every other kind its value_repr ("True", "None", "0.1",
// "['ab']", "<int of {} bits>" for a big int beyond the digit limit).
[[nodiscard]] std::string value_to_text(const py::RuntimeValue& v);

// repr(v): "None", "True", "-5", "0.1", "(1+2j)", "Fraction(-1, 2)", "'it\\'s'",
// "[1, 'x']", "(5,)", "{'a': 1}", "set()", "<function>", "re.compile('b')",
// "<re.Match object; span=(1, 2), match='b'>", "mpf('0.5')", and the printed
// form of symbolic values and polynomials.
[[nodiscard]] std::string value_repr(const py::RuntimeValue& v);

// The value_repr of each value, in order.
[[nodiscard]] std::vector<std::string> element_reprs(std::span<const py::RuntimeValue> values);

}  // namespace ko::pyfmt
