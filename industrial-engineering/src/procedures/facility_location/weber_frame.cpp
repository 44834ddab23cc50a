#include "procedures/facility_location/weber_frame.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "num/decimal_text.h"
#include "procedures/output_digits.h"
#include "procedures/power_of_two_scale.h"
#include "py/list_value.h"

namespace ie::procedures {

namespace {

// Loads beyond these are brought near 1 even where the lightest then fall
// below the normal range (see load_power); loads between them stay as given.
constexpr double LARGEST_LOAD = 0x1p500;
constexpr double SMALLEST_LOAD = 0x1p-500;
// The rounding of an estimate's difference from its reference, added back in
// long double, as a part of the sum.
constexpr long double LONG_DOUBLE_PART = 0x1p-63L;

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

// The value of v's 12 leading digits, correctly rounded.
long double twelve_digits(long double v) {
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.*Le", OUTPUT_DIGITS - 1, v);
    return std::strtold(digits, nullptr);
}

// The double an output known to be `exact` within `error` is given as: the
// nearest in the normal range, where it prints its 12 digits; below it the
// double of the 12 digits themselves, where every value within the error has
// them and that double prints them (rounding the exact value to the coarse
// grid first could move the twelfth digit); nothing where no double prints
// the output, or beyond the largest double.
std::optional<double> output_of(long double exact, long double error) {
    if (exact == 0.0L && error == 0.0L) return 0.0;
    const double nearest = static_cast<double>(exact);
    if (!std::isfinite(nearest)) return std::nullopt;
    if (std::fabs(nearest) >= DBL_MIN) return nearest;
    const long double digits = twelve_digits(exact);
    if (twelve_digits(exact - error) != digits || twelve_digits(exact + error) != digits)
        return std::nullopt;
    // The text printed for the output, the shortest that reads back to its
    // 12-digit finishing, must read as those digits.
    const double output = static_cast<double>(digits);
    if (output == 0.0) return std::nullopt;
    const std::string shown = ko::num::shortest_text(round_to_output_digits(output));
    if (std::strtold(shown.c_str(), nullptr) != digits) return std::nullopt;
    return output;
}

}  // namespace

WeberFrame::WeberFrame(const Val& x, const Val& y, const Val& weights)
    : coordinate_power_(coordinate_power(floats_of(x), floats_of(y))),
      load_power_(load_power(floats_of(weights))),
      loads_(scaled_down(weights, load_power_)),
      x_(floats_of(scaled_down(x, coordinate_power_))),
      y_(floats_of(scaled_down(y, coordinate_power_))),
      w_(floats_of(loads_)) {}

std::optional<WeberFrame::Outputs> WeberFrame::given_units(const Found& found) const {
    // Back in the given units every step is exact: long double holds every
    // power of two the frame took out.
    const long double exact_x = std::ldexp(found.at.x, coordinate_power_);
    const long double exact_y = std::ldexp(found.at.y, coordinate_power_);
    const long double exact_total = std::ldexp(found.total, coordinate_power_ + load_power_);
    const long double total_error = std::ldexp(found.total_error, coordinate_power_ + load_power_);
    const auto total = output_of(exact_total, total_error);
    if (!total) return std::nullopt;
    if (found.on_a_demand_point)
        return Outputs{static_cast<double>(exact_x), static_cast<double>(exact_y), *total};
    // A total of 0 only where it is exact.
    // A coordinate the estimate cannot tell from 0 below the normal doubles
    // is 0, as the stop rule leaves such a coordinate in the normal range.
    auto coordinate = [&](long double v) -> std::optional<double> {
        const long double error =
            std::ldexp(found.location_error, coordinate_power_) + LONG_DOUBLE_PART * std::fabs(v);
        if (v == 0.0L || (std::fabs(v) <= error && std::fabs(v) < DBL_MIN)) return 0.0;
        return output_of(v, error);
    };
    const auto x = coordinate(exact_x);
    const auto y = coordinate(exact_y);
    if (!x || !y) return std::nullopt;
    return Outputs{*x, *y, *total};
}

}  // namespace ie::procedures
