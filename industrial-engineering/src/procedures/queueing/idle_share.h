// The share of time the servers of a stable queue stand idle, 1 - rho. Near
// full load the rounded rho keeps only its last bits in 1 - rho, and every
// measure divided by it inherits their error; there the share is taken from
// the inputs themselves, with one rounding.
#pragma once

#include "procedures/val.h"

namespace ie::procedures {

// Loads above this have cancelled four or more leading bits of 1 - rho: up to
// it the double road's 1 - rho keeps every digit a 12-digit answer shows.
inline constexpr double FULL_LOAD = 15.0 / 16.0;

// (c mu - lam)/(c mu) for c servers of rate mu, in long double: c mu is exact
// there for counts up to 2^11, and so is its difference with a lam of the same
// binade, so the quotient is the only rounding.
[[nodiscard]] long double idle_of_capacity(long double lam, long double mu, long double c);

// 1 - lam es, the exact product less 1 rounded once (a fused multiply-add).
[[nodiscard]] double idle_of_work(double lam, double es);

// The double road's 1 - rho (the int 1 less rho, one step) up to FULL_LOAD;
// above it the share taken from the inputs, `careful`, as a float.
[[nodiscard]] Val idle_share(const Val& rho, long double careful);

}  // namespace ie::procedures
