// The real Lambert W function, W(x)·e^W(x) = x, on its two real branches.
#pragma once

#include <expected>
#include <string>

namespace ko::expr {

// W(x) on the principal branch (W >= -1, x >= -1/e) or, with `lower`, on the
// lower branch (W <= -1, -1/e <= x < 0). W(-1/e) is -1 on both; W(0) is 0 and
// W(+inf) is +inf on the principal branch. Refusals:
//   "LambertW of NaN"
//   "LambertW below -1/e has no real value"
//   "the lower branch of LambertW is real only for -1/e <= x < 0"
//   "LambertW did not converge"
[[nodiscard]] std::expected<double, std::string> lambert_w(double x, bool lower);

}  // namespace ko::expr
