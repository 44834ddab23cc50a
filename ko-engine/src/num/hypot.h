// The maths module's hypot of two doubles: the Euclidean length through the
// scaled, error-tracking norm of num/float_kernels.h, so that neither overflow
// nor underflow spoils it (hypot(1e308, 1e308) and hypot(5e-324, 5e-324) are
// exact to the last bit).
#pragma once

namespace ko::num {

// sqrt(x^2 + y^2). An infinity wins over a NaN: (inf, nan) is inf; otherwise a
// NaN gives NaN. Never fails.
[[nodiscard]] double hypot_kernel(double x, double y);

}  // namespace ko::num
