// Double-precision kernels behind the runtime's real-number results: the
// exponential, the natural logarithm, the power and the scaled Euclidean norm.
//
// exp, log and pow must give the results of the ARM optimized-routines
// algorithms in their fused multiply-add form, which is what the GNU C library
// computes since 2.28, so the kernels call it. Caveat: on x86-64 the library
// picks that form only on processors with FMA and AVX2; elsewhere it runs the
// plain form, whose last bit differs for about one pow or exp argument in 1500
// (the kernel tests pin the fused results, so such a machine fails them). The
// norm is our own: it carries the rounding errors of squares and sums
// separately instead of using extended precision.
#pragma once

#include <span>

namespace ko::num {

// e^x. NaN gives NaN, +inf gives +inf, -inf gives 0; overflow gives +inf.
[[nodiscard]] double exp_kernel(double x);

// Natural logarithm. 1 gives +0, +-0 give -inf, a negative x gives NaN, +inf gives +inf.
[[nodiscard]] double log_kernel(double x);

// x^y with the C standard's special cases (x^0 = 1, 1^y = 1, a negative base with a
// non-integer exponent gives NaN, an odd integer exponent keeps the base's sign).
[[nodiscard]] double pow_kernel(double x, double y);

// Euclidean length of non-negative magnitudes (finite or not). `largest` is the
// largest of them and `saw_nan` tells whether one was NaN; an infinity wins over a
// NaN. The values may be rescaled in place.
[[nodiscard]] double vector_norm(std::span<double> values, bool saw_nan, double largest);

// vector_norm of the two magnitudes a and b (not NaN), to the last bit, with
// the scale found from the larger one's exponent bits where that is exact.
[[nodiscard]] double vector_norm2(double a, double b);

}  // namespace ko::num
