// Formulas whose double steps leave the normal range of a double while their
// outputs stay inside it (a product of two large inputs that overflows before a
// division brings it back, a square that goes subnormal) are taken again in
// long double, whose exponent range (about 1e-4951 to 1e4932) holds every
// product, quotient and power of doubles the bodies form. A body keeps its
// double steps wherever they stay finite and normal and turns to this road
// only where one of them does not.
#pragma once

#include <initializer_list>
#include <optional>

#include "procedures/val.h"

namespace ie::procedures {

// Whether a step of the double road left the normal range: a float that is
// infinite, NaN, zero or subnormal, or an Overflow or ZeroDivision raised on
// the way. Pass only steps whose exact value is a non-zero finite number. Any
// other exception (a work limit) is not a range fault: the double road returns it.
[[nodiscard]] bool left_normal_range(std::initializer_list<const Val*> steps);

// Whether a step that may be exactly 0 lost its value to the float range:
// infinite or NaN, a subnormal other than 0, or an Overflow or ZeroDivision
// raised on the way.
[[nodiscard]] bool lost_to_range(std::initializer_list<const Val*> steps);

// Whether a step overflowed: infinite or NaN, or an Overflow or ZeroDivision
// raised on the way (a subnormal or 0 passes).
[[nodiscard]] bool overflowed(std::initializer_list<const Val*> steps);

// Whether every value, a step of the double road taken in long double, lies
// in the normal range of a double (its magnitude from the smallest normal
// double to the largest) or is exactly 0 (a product with a zero input, exact in
// double too): a guard asked before the steps are taken.
[[nodiscard]] bool within_normal_range(std::initializer_list<long double> steps);

// Whether `sum`, a float sum of the products x_i * w_i of two lists paired by
// position, may have lost digits to products below the normal range (two
// tiny non-zero factors give 0 or a subnormal): some product is below it and
// the sum is too small to drown what each lost, less than the smallest normal
// double. False for a sum that failed or lists that are not lists of floats.
[[nodiscard]] bool products_lost_below_normal_range(const Val& sum, const Val& xs, const Val& ws);

// The double a float, or an int of magnitude at most 2^53, holds exactly;
// nothing for a failure or any other value.
[[nodiscard]] std::optional<double> exactly_double(const Val& v);

// The number a float or int value holds, in long double (precondition: one of
// those kinds).
[[nodiscard]] long double wide(const Val& v);

// A long double result as the runtime's float, rounded once.
[[nodiscard]] Val narrow(long double x);

// The double road's float where it lies within 2^-45 of `careful`, the same
// value taken on a road with more bits (its 12 printed digits are then
// right), else `careful` as a float; an exact 0 only where `careful` is 0. A
// failure, any other kind of value, a road that is not finite or a careful
// value that is NaN is returned as it is; a careful value past the largest
// double is returned as infinite.
[[nodiscard]] Val checked_against(const Val& road, long double careful);

}  // namespace ie::procedures
