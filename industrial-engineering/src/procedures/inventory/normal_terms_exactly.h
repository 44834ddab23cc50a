// The inventory formulas whose answer is a small difference of normal-theory
// terms (an order S - IP with the position near the order-up-to level, a fill
// rate 1 - ESC/Q with the shortage near the order quantity) keep only the last
// bits of their double terms. These take the same formulas on the doubles as
// read with 256 bits: the quantile refined from the double one by Newton
// steps, the loss function from its exact argument, so that the difference
// carries the digits the double road loses.
#pragma once

namespace ie::procedures {

// d (T + L) + z s_d sqrt(T + L) - IP, z the standard normal quantile of p
// (0.5 < p < 1) refined from `z_double`, the double road's quantile.
[[nodiscard]] long double order_beyond_position(double d, double s_d, double T, double L, double p,
                                                double z_double, double IP);

// 1 - sigma L((R - mu) / sigma) / Q, L the standard normal loss function.
[[nodiscard]] long double fill_rate_from_loss(double mu, double sigma, double R, double Q);

}  // namespace ie::procedures
