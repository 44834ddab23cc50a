// The modulus of a complex value: sqrt(a² + b²) without spurious overflow or
// underflow. Our own code rather than the platform's hypot (whose last bit
// varies between C libraries): exact squares of the scaled operands, summed and
// rooted once, so every modulus in the evaluators is the same on every platform.
// Within one ulp, not always correctly rounded.
#pragma once

namespace ko::expr {

// sqrt(a² + b²). An infinity wins over a NaN ((inf, NaN) gives +inf); otherwise
// a NaN gives NaN; (x, 0) gives |x|. Never fails.
[[nodiscard]] double hypot_f64(double a, double b);

}  // namespace ko::expr
