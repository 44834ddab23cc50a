// The frame the Weber work is done in, and the way back from it. Coordinates
// and loads are brought near 1 by powers of two, every step exact, so that
// the optimality test and its screen decide as on the given doubles, with
// the thresholds and the time of unit scale in any units. An output comes
// back in the given units only where the float printed for it shows its 12
// digits (output_digits.h): never beyond the largest double, and below the
// smallest normal one only where the subnormal grid holds them and every
// value within the output's error bound has the same 12 digits.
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
    // What is known of an answer in the frame's units: the location, within
    // `location_error` of the minimiser unless it is a demand point, and the
    // least total, within `total_error`.
    struct Found {
        Location at;
        bool on_a_demand_point;
        long double location_error;
        long double total;
        long double total_error;
    };
    // The answer in the given units; nothing where one of its outputs would
    // not print its digits. A demand point's coordinates are its inputs,
    // unchanged, and always print.
    [[nodiscard]] std::optional<Outputs> given_units(const Found& found) const;

  private:
    // The powers of two: coordinates times 2^-coordinate_power_, loads times
    // 2^-load_power_.
    int coordinate_power_ = 0;
    int load_power_ = 0;
    Val loads_;
    FloatList x_;
    FloatList y_;
    FloatList w_;
};

}  // namespace ie::procedures
