// Operand-pair tests shared by the arithmetic operators and the power.
//
// Each test gives the pair in the form its rule needs, or nothing, in which
// case the operator goes on to its next rule. Internal to the runtime.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "py/exception.h"
#include "py/value.h"

namespace ko::py::detail {

[[nodiscard]] inline bool is_small_int(Kind k) {
    return k == Kind::Bool || k == Kind::Int;
}

// The 64-bit value of a bool (0 or 1) or an int.
[[nodiscard]] inline std::int64_t small_int(const RuntimeValue& v) {
    return v.is(Kind::Bool) ? (v.as_bool() ? 1 : 0) : v.as_int();
}

// bool, int or big int.
[[nodiscard]] inline bool is_integer_kind(Kind k) {
    return is_small_int(k) || k == Kind::BigInt;
}

// The numeric kinds of the float rule: bool, int, big int, float and mpf.
[[nodiscard]] inline bool is_numeric_kind(Kind k) {
    return is_integer_kind(k) || k == Kind::Float || k == Kind::Mpf;
}

struct IntPair {
    std::int64_t a;
    std::int64_t b;
};

// Both bool or int: their 64-bit values.
[[nodiscard]] inline std::optional<IntPair> int_pair(const RuntimeValue& a, const RuntimeValue& b) {
    if (!is_small_int(a.kind()) || !is_small_int(b.kind())) return std::nullopt;
    return IntPair{small_int(a), small_int(b)};
}

// Either a big int and both integers (the big-int rules).
[[nodiscard]] inline bool is_big_int_pair(const RuntimeValue& a, const RuntimeValue& b) {
    return (a.is(Kind::BigInt) || b.is(Kind::BigInt)) && is_integer_kind(a.kind()) &&
           is_integer_kind(b.kind());
}

// The integer of a bool, int or big int, borrowed for a big int and made in
// `scratch` otherwise.
[[nodiscard]] const mpz_class& integer_of(const RuntimeValue& v, mpz_class& scratch);

struct ComplexPair {
    Complex a;
    Complex b;
};

// Either complex and both convert with value_to_complex.
[[nodiscard]] std::optional<ComplexPair> complex_pair(const RuntimeValue& a, const RuntimeValue& b);

struct RationalPair {
    mpq_class a;
    mpq_class b;
};

// Either a Fraction and both convert with value_to_rational.
[[nodiscard]] std::optional<RationalPair> fraction_pair(const RuntimeValue& a,
                                                        const RuntimeValue& b);

// One a Fraction and the other a float: both as float values.
[[nodiscard]] std::optional<std::pair<RuntimeValue, RuntimeValue>> fraction_float_pair(
    const RuntimeValue& a, const RuntimeValue& b);

// value_to_float of a, then of b; the first failure returned.
[[nodiscard]] Result<std::pair<double, double>> float_operands(const RuntimeValue& a,
                                                               const RuntimeValue& b);

// Whether either operand is of a kind whose operators live elsewhere (a
// symbolic expression, a Poly or an mpf): only then are the hand-offs asked.
[[nodiscard]] inline bool needs_hand_off(const RuntimeValue& a, const RuntimeValue& b) {
    const auto is_foreign = [](Kind k) {
        return k == Kind::Sym || k == Kind::Poly || k == Kind::Mpf;
    };
    return is_foreign(a.kind()) || is_foreign(b.kind());
}

// Offers the pair to mpf_binop (when an operand is an mpf) and then to sym_binop
// (when an operand is a symbolic expression or a Poly); not-handled when
// neither takes it.
[[nodiscard]] HookResult offer_hand_offs(const RuntimeValue& a, const RuntimeValue& b,
                                         std::string_view op);

}  // namespace ko::py::detail
