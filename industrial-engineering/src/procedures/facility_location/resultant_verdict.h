// The verdict of the Weber optimality test on the real numbers the doubles
// stand for: the resultant of the other points' unit pulls, each times its
// load, no longer than the point's own load. The doubles' test decides
// wherever its margin exceeds its rounding; a nearer call is taken again in
// MPFR, each pass with a proven bound on its error, the precision doubled
// until the bound decides or a ceiling is reached, past which the resultant
// and the load are equal to every digit the ceiling tells, and the inclusive
// test holds. The ceiling grows with the loads' span, so a light point's pull
// is seen however light it is beside the heaviest.
#pragma once

#include <cstddef>
#include <span>

#include "procedures/val_list.h"

namespace ie::procedures {

// How far the doubles' resultant of the pulls on a point may lie from the
// real one, over n points whose other loads sum to `others`, where no
// product of a load and a difference left the normal range: every term is
// off by a few units in the last place of its load, every running sum by
// one of its size, the length by one of itself, and each quotient that
// leaves the normal range by a unit of the smallest subnormal.
[[nodiscard]] long double doubles_resultant_error(std::size_t n, long double others,
                                                  long double resultant, long double load);

// Whether loaded point i of (x, y), loads w (every one as given, in long
// double), is the optimum: |sum_{j != i} w_j (p_i - p_j) / |p_i - p_j|| <= w_i,
// decided in MPFR with a proven bound.
[[nodiscard]] bool resultant_within_load(const FloatList& x, const FloatList& y,
                                         std::span<const long double> w, std::size_t i);

}  // namespace ie::procedures
