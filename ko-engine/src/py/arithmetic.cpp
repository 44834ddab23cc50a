/*
 * Works out the arithmetic operators on runtime values by testing the kinds of the operands, where
 * the first rule that fits gives the result. The header's inline operators charge the step and
 * settle most float pairs, then call the _charged functions, which charge nothing themselves for
 * the pair they are given. Those offer the pair to the hand-offs and then try their own number and
 * sequence rules. Floor division, negation and abs skip both the step and the hand-offs. Exact
 * rules stand before the double rule, so moving one can change a result and not just its cost.
 * Failures come back as error results.
 */
#include "py/arithmetic.h"

#include <optional>
#include <utility>

#include "py/big_int_value.h"
#include "py/complex_value.h"
#include "py/conversions.h"
#include "py/float_value.h"
#include "py/fraction_value.h"
#include "py/int_value.h"
#include "py/list_value.h"
#include "py/mpf_value.h"
#include "py/operand_pairs.h"
#include "py/poly_value.h"
#include "py/set_value.h"
#include "py/step_budget.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "py/tuple_value.h"

namespace ko::py {

using detail::complex_pair;
using detail::float_operands;
using detail::fraction_float_pair;
using detail::fraction_pair;
using detail::int_pair;
using detail::integer_of;
using detail::is_big_int_pair;
using detail::is_numeric_kind;
using detail::needs_hand_off;
using detail::offer_hand_offs;

namespace {

// The mpf and symbolic hand-offs, asked only when an operand is theirs.
HookResult hand_off(const RuntimeValue& a, const RuntimeValue& b, std::string_view op) {
    // An empty result tells the caller to go on with its own rules; a filled one, whether value or
    // error, ends the operator.
    if (!needs_hand_off(a, b)) return std::nullopt;
    return offer_hand_offs(a, b, op);
}

bool both(const RuntimeValue& a, const RuntimeValue& b, Kind k) {
    return a.is(k) && b.is(k);
}

// The two operands as doubles when one is a float and the other a float or an
// int (rounded to nearest): the common case of a formula, which every rule
// below would leave to the general float rule at the end.
std::optional<std::pair<double, double>> plain_float_pair(const RuntimeValue& a,
                                                          const RuntimeValue& b) {
    // The cast rounds ints that a double cannot hold: 9007199254740993 (2^53 + 1) becomes
    // 9007199254740992.
    const auto plain = [](const RuntimeValue& v) {
        return v.is(Kind::Float) ? std::optional(v.as_float())
               : v.is(Kind::Int) ? std::optional(static_cast<double>(v.as_int()))
                                 : std::nullopt;
    };
    // Two ints are turned away here so that the integer rules get them. As doubles, 2^53 + 1 would
    // come out as 2^53.
    if (!a.is(Kind::Float) && !b.is(Kind::Float)) return std::nullopt;
    const std::optional<double> x = plain(a);
    const std::optional<double> y = plain(b);
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

bool both_numeric(const RuntimeValue& a, const RuntimeValue& b) {
    return is_numeric_kind(a.kind()) && is_numeric_kind(b.kind());
}

bool is_list_or_set(const RuntimeValue& v) {
    return v.is(Kind::List) || v.is(Kind::Set);
}

}  // namespace

RuntimeResult detail::add_charged(const RuntimeValue& a, const RuntimeValue& b) {
    if (const auto f = plain_float_pair(a, b))
        return float_value(f->first + f->second);  // the common case
    if (HookResult r = hand_off(a, b, "+")) return std::move(*r);
    if (const auto p = int_pair(a, b)) return int_add(p->a, p->b);
    // A sum that fits 64 bits again comes back as an int: 2^63 + (-1) gives the int
    // 9223372036854775807.
    if (is_big_int_pair(a, b)) {
        mpz_class x, y;
        return big_int_add(integer_of(a, x), integer_of(b, y));
    }
    if (const auto p = complex_pair(a, b)) return complex_add(p->a, p->b);
    if (const auto p = fraction_pair(a, b)) return fraction_add(p->a, p->b);
    // Going back through value_add charges a second step, and the pair now holds two floats: 1/2 +
    // 0.25 becomes 0.5 + 0.25 = 0.75.
    if (const auto p = fraction_float_pair(a, b)) return value_add(p->first, p->second);
    if (both_numeric(a, b)) {
        const auto f = float_operands(a, b);
        // A failed conversion is returned as the operator's own error, so no sum is made from a
        // value that has no double.
        if (!f) return std::unexpected(f.error());
        return float_value(f->first + f->second);
    }
    // Sequences join only with their own kind, so a list plus a tuple falls through to the
    // unsupported error.
    if (both(a, b, Kind::Str)) return str_concat(a, b);
    if (both(a, b, Kind::List)) return list_concat(a, b);
    if (both(a, b, Kind::Tuple)) return tuple_concat(a, b);
    return unsupported_operand("+");
}

RuntimeResult detail::sub_charged(const RuntimeValue& a, const RuntimeValue& b) {
    if (const auto f = plain_float_pair(a, b))
        return float_value(f->first - f->second);  // the common case
    if (HookResult r = hand_off(a, b, "-")) return std::move(*r);
    // A set difference, even of two lists.
    if (is_list_or_set(a) && is_list_or_set(b)) return set_difference(a, b);
    if (const auto p = int_pair(a, b)) return int_sub(p->a, p->b);
    if (is_big_int_pair(a, b)) {
        mpz_class x, y;
        return big_int_sub(integer_of(a, x), integer_of(b, y));
    }
    if (const auto p = complex_pair(a, b)) return complex_sub(p->a, p->b);
    if (const auto p = fraction_pair(a, b)) return fraction_sub(p->a, p->b);
    if (const auto p = fraction_float_pair(a, b)) return value_sub(p->first, p->second);
    if (both_numeric(a, b)) {
        const auto f = float_operands(a, b);
        if (!f) return std::unexpected(f.error());
        return float_value(f->first - f->second);
    }
    return unsupported_operand("-");
}

RuntimeResult detail::mul_charged(const RuntimeValue& a, const RuntimeValue& b) {
    if (const auto f = plain_float_pair(a, b))
        return float_value(f->first * f->second);  // the common case
    if (HookResult r = hand_off(a, b, "*")) return std::move(*r);
    if (const auto p = int_pair(a, b)) return int_mul(p->a, p->b);
    if (is_big_int_pair(a, b)) {
        mpz_class x, y;
        return big_int_mul(integer_of(a, x), integer_of(b, y));
    }
    if (const auto p = complex_pair(a, b)) return complex_mul(p->a, p->b);
    if (const auto p = fraction_pair(a, b)) return fraction_mul(p->a, p->b);
    if (const auto p = fraction_float_pair(a, b)) return value_mul(p->first, p->second);
    // Repetition takes an int of kind 2 only: a bool does not repeat.
    if (a.is(Kind::Str) && b.is(Kind::Int)) return str_repeat(a, b.as_int());
    // The operands are swapped because str_repeat takes the text first: 3 * "ab" is passed on as
    // "ab" with the count 3.
    if (a.is(Kind::Int) && b.is(Kind::Str)) return str_repeat(b, a.as_int());
    if (a.is(Kind::List) && b.is(Kind::Int)) return list_repeat(a, b.as_int());
    if (a.is(Kind::Int) && b.is(Kind::List)) return list_repeat(b, a.as_int());
    if (both_numeric(a, b)) {
        const auto f = float_operands(a, b);
        if (!f) return std::unexpected(f.error());
        return float_value(f->first * f->second);
    }
    return unsupported_operand("*");
}

RuntimeResult detail::div_charged(const RuntimeValue& a, const RuntimeValue& b) {
    if (const auto f = plain_float_pair(a, b)) {  // the common case
        // value_div keeps pairs with a zero divisor out of its shortcut, so they arrive here. The
        // test also catches -0.0, which compares equal to 0.0; without it the division would give
        // an infinity or a nan instead of ZeroDivision.
        if (f->second == 0.0) return raise(ExceptionKind::ZeroDivision);
        return float_value(f->first / f->second);
    }
    if (HookResult r = hand_off(a, b, "/")) return std::move(*r);
    if (const auto p = complex_pair(a, b)) return complex_div(p->a, p->b);
    if (const auto p = fraction_pair(a, b)) return fraction_div(p->a, p->b);
    if (const auto p = fraction_float_pair(a, b)) return value_div(p->first, p->second);
    // The quotient is rounded once, from the exact integers. Converting each operand first would
    // fail for 10^400 / 10^399, where neither fits a double although the answer is 10.0.
    if (is_big_int_pair(a, b)) {
        mpz_class x, y;
        return big_int_truediv(integer_of(a, x), integer_of(b, y));
    }
    if (both_numeric(a, b)) {
        // The divisor is converted and tested first; two ints divide as doubles.
        const auto y = value_to_float(b);
        // When neither operand converts, the divisor's error is the one returned. A zero divisor
        // likewise raises before the dividend is converted, so a dividend too large for a double
        // cannot hide it.
        if (!y) return std::unexpected(y.error());
        if (*y == 0.0) return raise(ExceptionKind::ZeroDivision);
        const auto x = value_to_float(a);
        if (!x) return std::unexpected(x.error());
        return float_value(*x / *y);
    }
    return unsupported_operand("/");
}

// No divisor is tested here, so each helper has to deal with zero itself, as big_int_floordiv does
// by raising ZeroDivision. Big ints round toward minus infinity: (-2^64 - 1) // 2^63 is -3, not
// -2.
RuntimeResult value_floordiv(const RuntimeValue& a, const RuntimeValue& b) {
    if (const auto p = int_pair(a, b)) return int_floordiv(p->a, p->b);
    if (is_big_int_pair(a, b)) {
        mpz_class x, y;
        return big_int_floordiv(integer_of(a, x), integer_of(b, y));
    }
    if (const auto p = fraction_pair(a, b)) return fraction_floordiv(p->a, p->b);
    // The second call gets two floats, so it passes the integer and Fraction rules and ends at
    // float_floor_div.
    if (const auto p = fraction_float_pair(a, b)) return value_floordiv(p->first, p->second);
    if (both_numeric(a, b)) {  // an mpf through its double
        const auto f = float_operands(a, b);
        if (!f) return std::unexpected(f.error());
        return float_floor_div(f->first, f->second);
    }
    return unsupported_operand("//");
}

RuntimeResult value_neg(const RuntimeValue& a) {
    switch (a.kind()) {
        case Kind::Bool:
            // A bool negates as a number and the result is an int: True gives -1 and False gives
            // 0.
            return int_value(a.as_bool() ? -1 : 0);
        case Kind::Int:
            // The lowest int, -2^63, has no 64-bit negative, so the sign is not simply flipped
            // here.
            return int_neg(a.as_int());
        case Kind::BigInt:
            // Negating can bring a big int back into range: 2^63 becomes -2^63, which is returned
            // as an int.
            return big_int_neg(big_int_of(a));
        case Kind::Float:
            return float_value(float_neg(a.as_float()));
        case Kind::Complex:
            return complex_neg(a.as_complex());
        case Kind::Fraction:
            return fraction_neg(fraction_of(a));
        case Kind::Sym:
            return sym_neg_value(a);
        case Kind::Poly:
            return poly_neg_value(a);
        case Kind::Mpf:
            // The result is a plain float, so the operand's mpf kind does not survive negation;
            // abs does the same.
            return float_value(mpf_neg_to_f64(a));
        default:
            return unsupported_operand("unary -");
    }
}

RuntimeResult value_abs(const RuntimeValue& a) {
    switch (a.kind()) {
        case Kind::Bool:
            return int_value(a.as_bool() ? 1 : 0);
        case Kind::Int:
            return int_abs(a.as_int());
        case Kind::BigInt:
            return big_int_abs(big_int_of(a));
        case Kind::Float:
            return float_value(float_abs(a.as_float()));
        case Kind::Complex:
            return complex_abs(a.as_complex());
        case Kind::Fraction:
            return fraction_abs(fraction_of(a));
        case Kind::Mpf:
            return float_value(mpf_abs_to_f64(a));
        default:
            return unsupported_operand("abs");  // symbolic expressions and Poly included
    }
}

RuntimeResult value_iadd(const RuntimeValue& a, const RuntimeValue& b) {
    // The in-place rule accepts a tuple on the right, which "+" refuses for a list. It looks only
    // at a list on the left: a tuple += a list goes to value_add and fails there.
    if (a.is(Kind::List) && (b.is(Kind::List) || b.is(Kind::Tuple))) return list_iadd(a, b);
    return value_add(a, b);
}

}  // namespace ko::py
