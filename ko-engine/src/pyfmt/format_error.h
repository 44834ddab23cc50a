// The one failure type of the number texts: which runtime exception it becomes
// and its message. Formatting floats, complex numbers and fractions never fails;
// integers can (digit limit, bad specification for an integer).
#pragma once

#include <string>

namespace ko::pyfmt {

enum class FormatErrorKind {
    Value,     // raised as a Value exception with `message`
    Overflow,  // raised as an Overflow exception; `message` is empty
};

struct FormatError {
    FormatErrorKind kind = FormatErrorKind::Value;
    std::string message;
};

}  // namespace ko::pyfmt
