// How a maths kernel refuses an argument. The value-level layer turns these into
// runtime exceptions: Domain into Value "math domain error", Range into an
// Overflow exception (no message), NanToInteger into Value "cannot convert float
// NaN to integer".
#pragma once

#include <cstdint>

namespace ko::num {

enum class MathError : std::uint8_t {
    Domain,        // argument outside the function's domain
    Range,         // finite argument whose result overflows
    NanToInteger,  // floor, ceil or trunc of NaN
};

}  // namespace ko::num
