// The leading decimal digits of a double, correctly rounded, by exact integer
// arithmetic on its bits: what format(x, ".{n}e") would write, without the
// text, for the doubles whose decimal scale stays within the exact powers of
// ten. Both the 12-digit finishing of results and the shortest text of a short
// decimal are built on it.
#pragma once

#include <cstdint>
#include <optional>

namespace ko::num {

// |x| rounded to n significant digits is digits / 10^scale, with
// 10^(n-1) <= digits <= 10^n (10^n when the rounding carried into a new digit).
struct SignificantDigits {
    std::uint64_t digits = 0;
    int scale = 0;
};

// The most digits round_significant takes: its digits and 10^scale stay exact
// as doubles, so significant_value is one correctly rounded operation.
inline constexpr int MAX_EXACT_SIGNIFICANT = 15;

// |x| rounded half to even to n significant digits, 1 <= n <= MAX_EXACT_SIGNIFICANT,
// for a finite, normal x; nothing where the exact road does not reach (a
// subnormal x, or a decimal scale beyond 10^22 either way).
[[nodiscard]] std::optional<SignificantDigits> round_significant(double x, int n);

// The double nearest to digits / 10^scale, for a result of round_significant.
[[nodiscard]] double significant_value(SignificantDigits d);

}  // namespace ko::num
