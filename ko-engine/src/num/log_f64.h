// Logarithms of doubles beside the natural one (num/float_kernels.h): base 10,
// base 2 and log(1 + x). None of them fails; the special values are part of
// each contract.
#pragma once

namespace ko::num {

// Base-10 logarithm. +-0 give -inf, a negative x gives NaN, +inf and NaN give
// themselves; log10_f64(1000) is exactly 3.
[[nodiscard]] double log10_f64(double x);

// log(1 + x), accurate for small x. -1 gives -inf, x < -1 gives NaN, +inf and
// NaN give themselves, |x| < 2^-54 gives x itself.
[[nodiscard]] double log1p_f64(double x);

// Base-2 logarithm (ARM optimized-routines log2). 1 gives +0, +-0 give -inf, a
// negative x gives NaN, +inf gives +inf.
[[nodiscard]] double log2_accurate(double x);

}  // namespace ko::num
