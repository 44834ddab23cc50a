// mpf: a multiple-precision binary float in a shared immutable box.
//
// Every place where the runtime's generic rules meet an mpf goes through the
// hooks below, so the multiple-precision module only fills them in.
// Placeholder: the box carries no number yet, mpf_binop answers not-handled,
// and the other hooks answer as for a number they cannot see (NaN, unordered).
#pragma once

#include <string_view>

#include "py/comparison.h"
#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

struct MpfBox : Box {};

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
