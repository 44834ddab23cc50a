// The arithmetic operators: "+", "-", "*", "/", "//", unary minus, abs() and +=.
//
// Each operator tries its rules in a fixed order and the first that applies
// decides: "+", "-", "*" and "/" first charge a work step (before looking at
// the operands), then offer the pair to the multiple-precision and symbolic
// operators, then: 64-bit ints (widening on overflow), big ints, complex,
// Fraction, Fraction with float (both as floats, the operator applied again),
// doubles, and the sequence rules. A pair no rule takes is Type "unsupported
// operand for {}" with the operator's symbol. "**" is in power.h.
#pragma once

#include "py/exception.h"
#include "py/step_budget.h"
#include "py/value.h"

namespace ko::py {

namespace detail {
// The operators' rules once their step is charged, for every pair.
[[nodiscard]] RuntimeResult add_charged(const RuntimeValue& a, const RuntimeValue& b);
[[nodiscard]] RuntimeResult sub_charged(const RuntimeValue& a, const RuntimeValue& b);
[[nodiscard]] RuntimeResult mul_charged(const RuntimeValue& a, const RuntimeValue& b);
[[nodiscard]] RuntimeResult div_charged(const RuntimeValue& a, const RuntimeValue& b);

// Two floats, or a float and an int (`2 * D`): the pairs every computation
// meets most, decided where they are met, as the two doubles the operator
// works on (an int converted as the general rules convert it).
[[nodiscard]] inline bool plain_pair(const RuntimeValue& a, const RuntimeValue& b, double& x,
                                     double& y) {
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    if (ka == Kind::Float && kb == Kind::Float) {
        x = a.as_float();
        y = b.as_float();
        return true;
    }
    if (ka == Kind::Float && kb == Kind::Int) {
        x = a.as_float();
        y = static_cast<double>(b.as_int());
        return true;
    }
    if (ka == Kind::Int && kb == Kind::Float) {
        x = static_cast<double>(a.as_int());
        y = b.as_float();
        return true;
    }
    return false;
}
}  // namespace detail

// a + b (one step): numbers; str + str; list + list; tuple + tuple.
[[nodiscard]] inline RuntimeResult value_add(const RuntimeValue& a, const RuntimeValue& b) {
    if (!charge_step()) return work_limit_error();
    double x, y;
    if (detail::plain_pair(a, b, x, y)) return float_value(x + y);
    return detail::add_charged(a, b);
}

// a - b (one step): numbers; a list or set minus a list or set is a set.
[[nodiscard]] inline RuntimeResult value_sub(const RuntimeValue& a, const RuntimeValue& b) {
    if (!charge_step()) return work_limit_error();
    double x, y;
    if (detail::plain_pair(a, b, x, y)) return float_value(x - y);
    return detail::sub_charged(a, b);
}

// a * b (one step): numbers (a big product through the size cap); a str or list
// and an int repeat; a tuple is not repeated, and a bool does not repeat.
[[nodiscard]] inline RuntimeResult value_mul(const RuntimeValue& a, const RuntimeValue& b) {
    if (!charge_step()) return work_limit_error();
    double x, y;
    if (detail::plain_pair(a, b, x, y)) return float_value(x * y);
    return detail::mul_charged(a, b);
}

// a / b (one step): true division; two ints are divided as doubles, big ints
// exactly rounded; ZeroDivision for a zero divisor.
[[nodiscard]] inline RuntimeResult value_div(const RuntimeValue& a, const RuntimeValue& b) {
    if (!charge_step()) return work_limit_error();
    double x, y;
    if (detail::plain_pair(a, b, x, y) && y != 0.0) return float_value(x / y);
    return detail::div_charged(a, b);
}

// a // b (no step, no hand-off): floor division; a Fraction pair gives an int.
[[nodiscard]] RuntimeResult value_floordiv(const RuntimeValue& a, const RuntimeValue& b);

// -a (no step).
[[nodiscard]] RuntimeResult value_neg(const RuntimeValue& a);

// abs(a) (no step).
[[nodiscard]] RuntimeResult value_abs(const RuntimeValue& a);

// a += b: a list grows in place by the items of a list or tuple (no step; every
// alias sees it) and the result is a; anything else is value_add (a unchanged).
[[nodiscard]] RuntimeResult value_iadd(const RuntimeValue& a, const RuntimeValue& b);

}  // namespace ko::py
