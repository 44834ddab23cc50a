// The Weber total beside Weiszfeld's iteration: what judges an estimate and
// what moves it where the iteration cannot. A short step of the iteration
// says nothing by itself: beside a demand point that point's term shrinks
// every step, and where the total is flat the steps creep.
//
// An estimate is answered only on the total itself, in long double, every
// demand point's term taken from its own unit vector:
//   - at a demand point p_k (the estimate on it or within the stop threshold
//     of it): |sum_{i != k} w_i (p_k - p_i) / |p_k - p_i|| <= w_k;
//   - elsewhere: the gradient is no larger than its own rounding;
//   - on either: no line search on the total, along the directions a descent
//     would take, lowers it beyond its rounding (a flat optimum, or the
//     minimiser to the last digits the total can tell).
// The directions are the Newton step of the smooth total, the negative
// gradient (at a point, the negative resultant of the others), and, for each
// group of points much nearer the estimate than the rest, the negative pull
// of the rest, which the group as a whole must follow when that pull
// outweighs the group's load. A model chooses steps only; the total decides.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>

#include "procedures/val_list.h"
#include "py/exception.h"

namespace ie::procedures {

struct Location {
    double x;
    double y;
    bool operator==(const Location&) const = default;
};

class WeberTotal {
  public:
    // The points (x, y) with loads w; `threshold` is the iteration's stop
    // rule, which says when the estimate stands on a demand point.
    WeberTotal(const FloatList& x, const FloatList& y, const FloatList& w, double threshold);

    // The minimiser shown by the first two rules at `at`: the demand point
    // the estimate stands on, or the estimate itself; nothing when neither
    // rule holds. Plain arithmetic, uncharged: it judges an estimate the
    // iteration has already paid for.
    [[nodiscard]] std::optional<Location> certified(Location at) const;

    // Whether the total at `to` lies below the total at `from` by more than
    // the rounding of the change: false for a step that rounding, not
    // descent, made. Plain arithmetic, uncharged, like `certified`.
    [[nodiscard]] bool lowers(Location from, Location to) const;

    // A point whose total lies below the total at `from` by more than the
    // rounding of the change and 2^-90 of the total, found by line searches
    // along the directions above, its work charged to `steps`; nothing, and
    // nothing charged, when no search finds one, which is the third rule.
    // With `newton_only`, Newton's step alone, taken whenever it lowers the
    // total beyond the change's rounding: it polishes an estimate to the last
    // digits.
    [[nodiscard]] std::expected<std::optional<Location>, ko::py::RuntimeException> descend(
        FloatSteps& steps, Location from, bool newton_only) const;

  private:
    struct Slope;
    [[nodiscard]] Slope slope(Location at) const;
    [[nodiscard]] long double change(Location from, Location to, long double& rounding) const;
    [[nodiscard]] long double total(Location at) const;

    const FloatList& x_;
    const FloatList& y_;
    const FloatList& w_;
    double threshold_;
};

}  // namespace ie::procedures
