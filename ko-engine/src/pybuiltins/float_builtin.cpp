/*
 * Converts a value to a float. Text is parsed here, and a failure quotes the repr of the whole
 * argument; other kinds go through value_to_float, whose exception is passed on.
 */
#include "pybuiltins/float_builtin.h"

#include "num/float_text.h"
#include "py/conversions.h"
#include "py/str_value.h"
#include "pyfmt/value_text.h"

namespace ko::pybuiltins {

py::RuntimeResult builtin_float(const py::RuntimeValue& v) {
    if (v.is(py::Kind::Str)) {
        const auto x = num::parse_float_text(py::str_bytes(v));
        if (!x) {
            return py::raise(py::ExceptionKind::Value,
                             "could not convert string to float: " + pyfmt::value_repr(v));
        }
        return py::float_value(*x);
    }
    const auto x = py::value_to_float(v);
    if (!x) return std::unexpected(x.error());
    return py::float_value(*x);
}

}  // namespace ko::pybuiltins
