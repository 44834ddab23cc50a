// e^x - 1 and the hyperbolic functions: the fdlibm algorithms, which is what the
// GNU C library computes. sinh, cosh and tanh are built on expm1 and exp there.
#pragma once

namespace ko::num {

// e^x - 1. Above 709.782712893384 gives +inf; below -56 ln 2 gives -1; tiny x gives x.
[[nodiscard]] double expm1_kernel(double x);

// sinh. +-inf and NaN give themselves; overflow gives +-inf.
[[nodiscard]] double sinh_kernel(double x);

// cosh. +-inf give +inf; NaN gives NaN; overflow gives +inf.
[[nodiscard]] double cosh_kernel(double x);

// tanh. +-inf give +-1; +-0 give themselves; NaN gives NaN.
[[nodiscard]] double tanh_kernel(double x);

}  // namespace ko::num
