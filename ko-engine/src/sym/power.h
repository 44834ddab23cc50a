// Powers: the only constructor of Pow nodes, and exact powers of rationals.
//
// Exact evaluation has limits, beyond which the power stays a Pow node (the
// algebra never fails): an integer exponent must fit 64 bits, a root degree
// must be below 2^32, perfect powers are found by trial divisors up to 99999
// plus one exact-root test (with the result of trying every divisor in turn,
// in time that does not grow with the divisors tried), and no numerator or denominator of an exact
// result may pass the runtime's exact-integer size (num::power_fits), so no input can make GMP
// abort or compute for ever.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <span>
#include <vector>

#include "sym/expr.h"

namespace ko::sym {

[[nodiscard]] SymExpr sym_pow(SymExpr base, SymExpr exponent);

// b ** p exactly (a Number, or a coefficient times roots of the leftover
// integers); nothing when there is no exact form within the limits.
[[nodiscard]] std::optional<SymExpr> rational_pow(const mpq_class& b, const mpq_class& p);

// n = s**q * t for a positive n, s taken as large as the trial divisors and one
// exact-root test find.
struct PowerFactor {
    mpz_class s;
    mpz_class t;
};
[[nodiscard]] PowerFactor extract_power_factor(const mpz_class& n, unsigned long q);

[[nodiscard]] std::vector<SymExpr> pow_each(std::span<const SymExpr> factors, const SymExpr& p);
[[nodiscard]] SymExpr sym_sqrt(SymExpr x);

// Whether e has no free symbol.
[[nodiscard]] bool sym_is_number(const SymExpr& e);

}  // namespace ko::sym
