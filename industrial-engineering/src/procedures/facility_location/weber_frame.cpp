#include "procedures/facility_location/weber_frame.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "procedures/output_digits.h"
#include "procedures/power_of_two_scale.h"
#include "py/list_value.h"

namespace ie::procedures {

namespace {

// Loads beyond these are brought near 1 even where the lightest then fall
// below the normal range (see load_power); loads between them stay as given.
constexpr double LARGEST_LOAD = 0x1p500;
constexpr double SMALLEST_LOAD = 0x1p-500;

// A layout narrower than this part of its largest |coordinate| is worked on
// from one of its points. Far from the origin the doubles about the layout
// lie 2^-52 of that coordinate apart, a coarser part h of the layout's own
// width; one such step off the minimiser changes the total by some h^2 of
// itself, which past 2^-90 (h past 2^-45) the total tells from rounding.
// Where its grid is that coarse the descent on the total can no longer
// settle, between the doubles the minimiser lies among, so no grid is
// left that coarse: from one of its points every layout has the digits of
// one at the origin.
constexpr double NARROW_PART = 0x1p-7;

// How far an estimate of the iteration may lie from the minimiser, as a part
// of the largest |coordinate| in the frame: Weiszfeld's stop rule stops at
// steps of 1e-15 of it, and the total, flat to 2^-90 of itself about its
// minimum, shows the estimate to some 2^-45 of the layout; 64 stop
// thresholds hold both.
constexpr double ESTIMATE_PART = 64.0 * 1e-15;
// What a term of the total that underflows may be off by: half the smallest
// subnormal double, times the load (below 2) where the distance underflows,
// with room.
constexpr long double TERM_UNDERFLOW = 0x1p-1072L;

FloatList floats_of(const Val& validated) {
    std::optional<FloatList> values = FloatList::read(validated);
    if (!values) throw std::logic_error("a validated list holds floats only");
    return std::move(*values);
}

// x and y share one power, so distances keep their shape; it brings the
// largest |coordinate| to [1, 2) unless some non-zero coordinate would leave
// the normal range (the coordinates span more than it), and then the
// coordinates stay as given.
int coordinate_power(const FloatList& x, const FloatList& y) {
    std::vector<double> coordinates(x.values().begin(), x.values().end());
    coordinates.insert(coordinates.end(), y.values().begin(), y.values().end());
    return normalising_exponent(coordinates).value_or(0);
}

// The loads' power brings the heaviest to [1, 2) likewise; where the
// lightest would leave the normal range, only loads beyond 2^500 or below
// 2^-500 are brought near 1, which keeps the loads' sum and each product with
// a distance in range.
int load_power(const FloatList& w) {
    const double heaviest = *std::ranges::max_element(w.values());
    const bool extreme = heaviest > LARGEST_LOAD || heaviest < SMALLEST_LOAD;
    return normalising_exponent(w.values()).value_or(extreme ? std::ilogb(heaviest) : 0);
}

// The point the work is done from: per axis, the first point's coordinate
// when the layout is narrow and every coordinate on that axis lies within a
// factor 2 of it, so that each difference from it is exact; else 0.
Location origin_of(const FloatList& x, const FloatList& y) {
    double scale = 0.0;
    double extent = 0.0;
    for (const FloatList* axis : {&x, &y}) {
        const auto [lo, hi] = std::ranges::minmax(axis->values());
        scale = std::max({scale, std::fabs(lo), std::fabs(hi)});
        extent = std::max(extent, hi - lo);
    }
    if (!(extent < NARROW_PART * scale)) return {0.0, 0.0};
    auto from = [](const FloatList& axis) {
        const double t = axis[0];
        const bool exact = std::ranges::all_of(axis.values(), [t](double v) {
            return t > 0.0 ? v >= t / 2.0 && v <= 2.0 * t : v <= t / 2.0 && v >= 2.0 * t;
        });
        return exact && t != 0.0 ? t : 0.0;
    };
    return {from(x), from(y)};
}

// The values less `by`, each difference exact (see origin_of).
FloatList less(const FloatList& values, double by) {
    std::vector<double> moved(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        moved[i] = values[i] - by;
    return floats_of(Val(ko::py::new_float_list_value(moved)));
}

}  // namespace

WeberFrame::WeberFrame(const Val& x, const Val& y, const Val& weights)
    : coordinate_power_(coordinate_power(floats_of(x), floats_of(y))),
      load_power_(load_power(floats_of(weights))),
      loads_(scaled_down(weights, load_power_)),
      x_(floats_of(scaled_down(x, coordinate_power_))),
      y_(floats_of(scaled_down(y, coordinate_power_))),
      w_(floats_of(loads_)) {
    origin_ = origin_of(x_, y_);
    if (origin_.x != 0.0) x_ = less(x_, origin_.x);
    if (origin_.y != 0.0) y_ = less(y_, origin_.y);
}

std::optional<WeberFrame::Outputs> WeberFrame::given_units(Location at, double total) const {
    const long double exact_x =
        std::ldexp(static_cast<long double>(at.x) + origin_.x, coordinate_power_);
    const long double exact_y =
        std::ldexp(static_cast<long double>(at.y) + origin_.y, coordinate_power_);
    const long double exact_total =
        std::ldexp(static_cast<long double>(total), coordinate_power_ + load_power_);
    const bool on_a_demand_point =
        std::ranges::any_of(std::views::iota(std::size_t{0}, x_.size()),
                            [&](std::size_t i) { return x_[i] == at.x && y_[i] == at.y; });
    const long double location_error =
        std::ldexp(static_cast<long double>(estimate_error()), coordinate_power_);
    const long double total_error =
        std::ldexp(total_rounding(at, total), coordinate_power_ + load_power_);
    // A coordinate of 0, which a layout's mirror symmetry gives exactly, is
    // judged as in the normal range; a total of 0 only where it is exact.
    auto coordinate_prints = [&](long double v) {
        return v == 0.0L || prints_output_digits(v, location_error);
    };
    if (!prints_output_digits(exact_total, total_error) ||
        (!on_a_demand_point && !(coordinate_prints(exact_x) && coordinate_prints(exact_y))))
        return std::nullopt;
    return Outputs{static_cast<double>(exact_x), static_cast<double>(exact_y),
                   static_cast<double>(exact_total)};
}

double WeberFrame::estimate_error() const {
    double scale = 0.0;
    for (const FloatList* axis : {&x_, &y_})
        for (const double v : axis->values())
            scale = std::max(scale, std::fabs(v));
    return ESTIMATE_PART * scale;
}

long double WeberFrame::total_rounding(Location at, double total) const {
    // Each term w_i |p - p_i| is off by a few units in its last place, and by
    // an underflow besides where it is not exactly 0 (no load, or the point
    // the estimate stands on); the sum by at most n units of the sum of the
    // terms, which are not negative.
    std::size_t inexact = 0;
    for (std::size_t i = 0; i < x_.size(); ++i)
        if (w_[i] != 0.0 && (x_[i] != at.x || y_[i] != at.y)) ++inexact;
    const auto n = static_cast<long double>(x_.size());
    return (n + 4.0L) * DBL_EPSILON * std::fabs(static_cast<long double>(total)) +
           static_cast<long double>(inexact) * TERM_UNDERFLOW;
}

}  // namespace ie::procedures
