// Ordering, equality and identity of values.
//
// Numbers of different kinds meet exactly where a big int or a Fraction takes
// part (compare_exact), through binary floats where an mpf takes part
// (compare_mpf, mpf_value.h), and as doubles where only bools, ints and floats
// meet: so 2**53 + 1 == 9007199254740992.0 is true while 2**63 + 1 == 2.0**63
// is false. "<" and "<=" charge a work step; the others charge none.
#pragma once

#include "py/exception.h"
#include "py/step_budget.h"
#include "py/value.h"

namespace ko::py {

enum class Ordering : std::uint8_t {
    Less,
    Equal,
    Greater,
    Unordered,  // NaN, or a non-number inside the numeric comparisons
};

namespace detail {
// "<" and "<=" once their step is charged, for every pair but two floats.
[[nodiscard]] Result<bool> lt_charged(const RuntimeValue& a, const RuntimeValue& b);
[[nodiscard]] Result<bool> le_charged(const RuntimeValue& a, const RuntimeValue& b);
}  // namespace detail

// Three-way comparison (the sorts use it): never unordered; Unsupported "nan" or
// "nan or not a number" for a NaN, Type "'<' not supported" for kinds without an
// order, and the conversion failures of value_to_float.
[[nodiscard]] Result<Ordering> value_less(const RuntimeValue& a, const RuntimeValue& b);

// a < b (charges a step): proper subset for two sets; false, not a failure, for a
// NaN against a bool, int or float.
[[nodiscard]] inline Result<bool> value_lt(const RuntimeValue& a, const RuntimeValue& b) {
    if (!charge_step()) return work_limit_error();
    if (a.is(Kind::Float) && b.is(Kind::Float)) return a.as_float() < b.as_float();
    return detail::lt_charged(a, b);
}

// a <= b (charges a step): subset for two sets.
[[nodiscard]] inline Result<bool> value_le(const RuntimeValue& a, const RuntimeValue& b) {
    if (!charge_step()) return work_limit_error();
    if (a.is(Kind::Float) && b.is(Kind::Float)) return a.as_float() <= b.as_float();
    return detail::le_charged(a, b);
}

// a == b; never fails. Also the key and item equality of dicts, sets and lists.
[[nodiscard]] bool value_eq(const RuntimeValue& a, const RuntimeValue& b);

// a is b; never fails.
[[nodiscard]] bool value_is(const RuntimeValue& a, const RuntimeValue& b);

// Exact order when one operand is a big int or a Fraction: infinities first,
// then both as exact rationals (a float through float_as_integer_ratio);
// unordered for a NaN; Type "unsupported operand for <" for a non-number.
[[nodiscard]] Result<Ordering> compare_exact(const RuntimeValue& a, const RuntimeValue& b);

}  // namespace ko::py
