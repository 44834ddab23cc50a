// The double nearest to a float's 12-significant-digit decimal text: the value
// float(format(x, ".12g")) that every procedure output is reduced to, without
// the text where the arithmetic can be done exactly.
#pragma once

namespace ie::procedures {

// Significant digits every procedure output keeps.
inline constexpr int OUTPUT_DIGITS = 12;

// float(format(x, ".12g")) for a finite, non-zero x: the 12 leading decimal
// digits of x correctly rounded (ties to even), read back as the nearest double.
[[nodiscard]] double round_to_output_digits(double x);

// Whether the output made of `exact` (a value held exactly in long double,
// rounded once to a double and reduced as above) prints its 12 leading
// digits, where `exact` is known only to within `error` of the value it
// stands for. Always so for an exact 0 and in the normal range; beyond the
// largest double never; below the smallest normal double only where the
// subnormal grid is fine enough that the text printed for the output, read to
// 12 digits, is every value from `exact` - `error` to `exact` + `error` to
// 12 digits, so a digit is never printed that the value may not have, and a
// non-zero value never prints as 0.
[[nodiscard]] bool prints_output_digits(long double exact, long double error = 0.0L);

}  // namespace ie::procedures
