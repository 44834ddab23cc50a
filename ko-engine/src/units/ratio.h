// Exact rationals with 64-bit parts: the dimension exponents of units and of
// quantity kinds.
//
// Invariant (canonical form): the denominator is positive and the two parts
// have no common divisor above 1, so zero is 0/1 and two equal values have
// equal parts. Every operation here returns a canonical Ratio or nothing.
//
// Arithmetic is 64-bit, with every product and sum checked: where one would
// overflow, the result is nothing, never a wrapped value (and never undefined
// behaviour: INT64_MIN has no 64-bit absolute value, so magnitudes are taken in
// unsigned arithmetic).
#pragma once

#include <cstdint>
#include <optional>

namespace ko::units {

struct Ratio {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;  // > 0

    friend bool operator==(const Ratio&, const Ratio&) = default;
};

// n/d in canonical form: the denominator's sign moved to the numerator, both
// divided by their greatest common divisor. Nothing when d is 0 or when the
// reduced value has no canonical 64-bit form (1/INT64_MIN).
[[nodiscard]] std::optional<Ratio> make_ratio(std::int64_t n, std::int64_t d);

// The integer n as n/1.
[[nodiscard]] constexpr Ratio integer_ratio(std::int64_t n) {
    return Ratio{n, 1};
}

// True when r is in canonical form (denominator positive, parts coprime).
[[nodiscard]] bool is_canonical(Ratio r);

// a + b, a - b, a × b (a/b·c/d as (a·c)/(b·d)), each reduced; nothing when an
// intermediate 64-bit product or sum overflows.
[[nodiscard]] std::optional<Ratio> ratio_add(Ratio a, Ratio b);
[[nodiscard]] std::optional<Ratio> ratio_sub(Ratio a, Ratio b);
[[nodiscard]] std::optional<Ratio> ratio_mul(Ratio a, Ratio b);

}  // namespace ko::units
