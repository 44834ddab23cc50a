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

}  // namespace ie::procedures
