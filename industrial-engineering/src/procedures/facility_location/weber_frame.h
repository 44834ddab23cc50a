// The frame the Weber work is done in, and the way back from it. Coordinates
// and loads are brought near 1 by powers of two, and a layout far narrower
// than its distance from the origin is moved to one of its points, every step
// exact, so that the thresholds, the screen and the time are those of unit
// scale in any units and the answer keeps its digits. An output comes back in
// the given units only where the float printed for it shows its 12 digits
// (output_digits.h): never beyond the largest double, and below the smallest
// normal one only where the subnormal grid holds them and every value within
// the output's error bound has the same 12 digits: for a coordinate, the
// iteration's stop rule on the layout's scale; for the total, its summation.
// In the normal range a coordinate far smaller than the layout's scale
// still prints its 12 digits, though the stop rule holds only its leading
// ones: there the outputs are those of the stop rule as it stands.
#pragma once

#include <optional>

#include "procedures/facility_location/weber_total.h"
#include "procedures/val.h"
#include "procedures/val_list.h"

namespace ie::procedures {

class WeberFrame {
  public:
    // The frame of the validated lists x, y and weights.
    WeberFrame(const Val& x, const Val& y, const Val& weights);

    // The demand points and their loads in the frame.
    [[nodiscard]] const FloatList& x() const { return x_; }
    [[nodiscard]] const FloatList& y() const { return y_; }
    [[nodiscard]] const FloatList& w() const { return w_; }
    // The loads as the list value that sums them.
    [[nodiscard]] const Val& loads() const { return loads_; }

    struct Outputs {
        double x;
        double y;
        double total;
    };
    // The location `at` and the total at it, found in the frame, in the given
    // units; nothing where one of them would not print its digits. A demand
    // point's coordinates are its inputs, unchanged, and always print.
    [[nodiscard]] std::optional<Outputs> given_units(Location at, double total) const;

  private:
    // The bound on an iteration's estimate's error in the frame's units.
    [[nodiscard]] double estimate_error() const;
    // The bound on the rounding of `total`, summed at `at` in the frame.
    [[nodiscard]] long double total_rounding(Location at, double total) const;

    // The powers of two: coordinates times 2^-coordinate_power_, loads times
    // 2^-load_power_; then the coordinates less origin_.
    int coordinate_power_ = 0;
    int load_power_ = 0;
    Location origin_{0.0, 0.0};
    Val loads_;
    FloatList x_;
    FloatList y_;
    FloatList w_;
};

}  // namespace ie::procedures
