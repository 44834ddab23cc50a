// The complex elementary functions of expression evaluation. Each keeps the real
// line exact where it can: a real argument inside the real domain gives the real
// function's result with an imaginary part of exactly 0. None fails: a
// non-finite result is a value, which the caller judges.
//
// Real kernels: exp_kernel, log_kernel, pow_kernel (num/float_kernels.h),
// sinh_kernel, cosh_kernel (num/hyperbolic_kernels.h); the C library's sin,
// cos, asin, acos, atan2 and trunc as they are.
#pragma once

#include "expr/complex_value.h"

namespace ko::expr {

// log z: (log a, 0) for a real a > 0, else (log |z|, atan2(b, a)).
[[nodiscard]] ComplexValue complex_log(ComplexValue z);

// e^z: (e^a, 0) for a real z, else e^a (cos b, sin b).
[[nodiscard]] ComplexValue complex_exp(ComplexValue z);

// sin z and cos z; real for a real z.
[[nodiscard]] ComplexValue complex_sin(ComplexValue z);
[[nodiscard]] ComplexValue complex_cos(ComplexValue z);

// z^w. Both real: pow_kernel when the base is positive or the exponent whole
// ((-8)^2 is (64, 0)); a zero base gives (0, 0) for a positive exponent and
// (+inf, 0) for a negative one ((NaN, 0) for a NaN one). A real zero base with
// a complex exponent gives (0, 0) when its real part is positive, else
// (NaN, 0). Otherwise e^(w log z), the principal value.
[[nodiscard]] ComplexValue complex_pow(ComplexValue z, ComplexValue w);

// asin z and acos z: the real functions for a real z in [-1, 1], else
// -i log(sqrt(1 - z²) + iz) and pi/2 minus it. asin(2) is about
// (1.5707963267948966, -1.3169578969248166).
[[nodiscard]] ComplexValue complex_asin(ComplexValue z);
[[nodiscard]] ComplexValue complex_acos(ComplexValue z);

}  // namespace ko::expr
