/*
 * Dispatches a runtime value to the formatter of its kind and gives failures one shape, the
 * runtime exception. Bool, int and big int formatters report a FormatError, which settle
 * translates through as_runtime_exception; the float, complex and Fraction results are returned
 * directly. Kinds that take only the empty specification break out of the switch to the shared
 * Unsupported message at the end.
 */
#include "pyfmt/format_value.h"

#include <expected>

#include "py/big_int_value.h"
#include "py/fraction_value.h"
#include "py/str_value.h"
#include "pyfmt/float_format.h"
#include "pyfmt/fraction_format.h"
#include "pyfmt/int_format.h"
#include "pyfmt/value_text.h"

namespace ko::pyfmt {

namespace {

using py::Kind;

py::Result<std::string> settle(std::expected<std::string, FormatError>&& formatted) {
    if (!formatted) return std::unexpected(as_runtime_exception(formatted.error()));
    return std::move(*formatted);
}

}  // namespace

py::RuntimeException as_runtime_exception(const FormatError& error) {
    // An Overflow drops whatever message the error carries, so only the Value kind passes text on.
    if (error.kind == FormatErrorKind::Overflow) return {py::ExceptionKind::Overflow, {}};
    return {py::ExceptionKind::Value, error.message};
}

py::Result<std::string> format_value(const py::RuntimeValue& v, std::string_view spec) {
    switch (v.kind()) {
        case Kind::Bool:
            return settle(format_bool(v.as_bool(), spec));
        case Kind::Int:
            return settle(format_i64(v.as_int(), spec));
        case Kind::BigInt:
            return settle(format_big_int(py::big_int_of(v), spec));
        case Kind::Float:
            return format_float(v.as_float(), spec);
        case Kind::Complex:
            // The empty specification gives the plain text, "(1+2j)".
            return format_complex(v.as_complex().re, v.as_complex().im, spec);
        case Kind::Fraction:
            return format_fraction(py::fraction_of(v), spec);
        case Kind::Str:
            // A non-empty specification leaves the switch here, so ">5" on a str ends in "format
            // spec >5 for this value".
            if (spec.empty()) return std::string(py::str_bytes(v));
            break;
        default:
            if (spec.empty()) return value_to_text(v);
            break;
    }
    std::string message = "format spec ";
    message += spec;
    message += " for this value";
    return py::raise(py::ExceptionKind::Unsupported, std::move(message));
}

}  // namespace ko::pyfmt
