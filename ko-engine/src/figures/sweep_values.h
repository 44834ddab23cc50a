// Where a varied input runs and which values it takes: the range around the
// user's value, sample values inside it, thinning, the order samples are
// evaluated in, and the given inputs with one value replaced. Pure functions;
// none of them runs the capability.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "coerce/given_value.h"
#include "figures/sweep_axis.h"

namespace ko::figures {

// (lo, hi) around the user's value by the axis's kind, clamped to its bounds,
// never empty.
[[nodiscard]] std::pair<double, double> sweep_range(const SweepAxis& axis);

// About n sample values (n >= 3) over the range, with the user's value always
// among them so that the user's point sits on the line.
[[nodiscard]] std::vector<double> sweep_values(const SweepAxis& axis, std::size_t n);

// k of the values (k >= 2), evenly spread, first and last always kept.
[[nodiscard]] std::vector<double> thin_values(const std::vector<double>& values, std::size_t k);

// Positions 0 .. n-1 as both ends first, then midpoints breadth first, so a
// sweep cut short still spans the whole range.
[[nodiscard]] std::vector<std::size_t> bisection_order(std::size_t n);

// A copy of the given inputs in which the axis's input holds x, written as the
// user would have typed it.
[[nodiscard]] std::vector<coerce::GivenInput> with_varied_input(
    const std::vector<coerce::GivenInput>& given, const SweepAxis& axis, double x);

// x rounded half away from zero; NaN gives 0, and values beyond 64 bits the
// nearest bound.
[[nodiscard]] std::int64_t nearest(double x);

}  // namespace ko::figures
