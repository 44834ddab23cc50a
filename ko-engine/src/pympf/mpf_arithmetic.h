// The operators on multiple-precision floats (named apart from GMP's mpf_add
// and kin, which gmp.h defines as macros), at the operator precision with
// ties to even. Division and the power have their own refusals, answered as
// an MpfFault for the runtime to turn into its exceptions.
#pragma once

#include <expected>

#include "pympf/mpf_number.h"

namespace ko::mpf {

enum class MpfFault {
    ZeroDivision,  // "/" by a finite zero, or a zero base to a negative power
    ComplexPower,  // a negative base to a power with no real value here
};

using MpfResult = std::expected<MpfNumber, MpfFault>;

[[nodiscard]] MpfNumber mpf_sum(const MpfNumber& a, const MpfNumber& b);
[[nodiscard]] MpfNumber mpf_difference(const MpfNumber& a, const MpfNumber& b);
[[nodiscard]] MpfNumber mpf_product(const MpfNumber& a, const MpfNumber& b);
// A finite zero divisor of either sign is refused; infinities and NaN divide.
[[nodiscard]] MpfResult mpf_divide(const MpfNumber& a, const MpfNumber& b);

// a ** b. An integral exponent below 1e9 in magnitude is an exact-rule integer
// power (its reciprocal for a negative one); every other exponent takes the
// general power exp(b log a), defined here only for a base that is NaN, +inf,
// +0 or positive.
[[nodiscard]] MpfResult mpf_pow(const MpfNumber& a, const MpfNumber& b);

}  // namespace ko::mpf
