// mpf: a multiple-precision binary float in a shared immutable box.
//
// Every place where the runtime's generic rules meet an mpf goes through the
// hooks below; the number itself and its arithmetic live in pympf.
#pragma once

#include <optional>
#include <string_view>

#include "py/comparison.h"
#include "py/exception.h"
#include "py/value.h"
#include "pympf/mpf_number.h"

namespace ko::py {

struct MpfBox : Box {
    explicit MpfBox(mpf::MpfNumber n) : number(std::move(n)) {}
    mpf::MpfNumber number;
};

// No operator makes an mpf value; this constructor serves the callers that
// hold a number of their own (tests among them).
[[nodiscard]] RuntimeValue new_mpf_value(mpf::MpfNumber n);

[[nodiscard]] inline const mpf::MpfNumber& mpf_of(const RuntimeValue& v) {
    return static_cast<const MpfBox*>(v.box())->number;
}

// The value as a multiple-precision float at 64 bits: bools, ints and floats
// exactly, big ints and Fractions rounded (a Fraction as the quotient of its
// rounded numerator and denominator), an mpf copied; nothing for every other
// kind.
[[nodiscard]] std::optional<mpf::MpfNumber> to_mpf(const RuntimeValue& v);

// The binary operator ("+", "-", "*", "/", "**") for a pair with an mpf operand:
// a float, an exception, or not-handled for pairs that are not its own.
[[nodiscard]] HookResult mpf_binop(const RuntimeValue& a, const RuntimeValue& b,
                                   std::string_view op);

// The mpf's number rounded to a double (ties to even).
[[nodiscard]] double mpf_to_f64(const RuntimeValue& mpf);

// -x and |x| of the mpf's number, rounded to a double.
[[nodiscard]] double mpf_neg_to_f64(const RuntimeValue& mpf);
[[nodiscard]] double mpf_abs_to_f64(const RuntimeValue& mpf);

// Whether the mpf's number is zero (NaN and infinities are not).
[[nodiscard]] bool mpf_is_zero(const RuntimeValue& mpf);

// Both operands through to_mpf: unordered when either has no conversion or is
// NaN; else infinities beyond every finite value, zeros equal whatever their
// signs, finite values by value.
[[nodiscard]] Ordering compare_mpf(const RuntimeValue& a, const RuntimeValue& b);

}  // namespace ko::py
