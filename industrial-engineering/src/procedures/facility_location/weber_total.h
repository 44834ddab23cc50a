// The Weber total beside Weiszfeld's iteration: what judges an estimate and
// what moves it where the iteration cannot. A short step of the iteration
// says nothing by itself: beside a demand point that point's term shrinks
// every step, and where the total is flat the steps creep.
//
// Only the loaded points take part: a point of load 0 adds nothing to the
// total, its slope or its curvature. They are held as long double
// differences from one of them, the reference, which the iteration keeps
// near its estimate: there the estimate's grid is as fine as the layout about
// it, however far the layout lies from the origin or from a far point, and a
// far point of any load enters only through its direction and distance. The
// long double's exponent range holds every square and quotient of doubles,
// so the work is the same, digit for digit, in any power-of-two units.
//
// An estimate is answered only on the total itself, every demand point's term
// taken from its own unit vector:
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
// outweighs the group's load; and, for a group far nearer than every other
// point that the rest cannot pull off, the step onto its load-weighted
// centre, since from afar the group is one point to the total. A model
// chooses steps only; the total decides. A far point's term may fix every
// digit of the total, but over a step it changes by a pull of fixed
// direction and size, so a change is judged against the total with such a
// point counted as if it stood at the edge of the nearer group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <vector>

#include "procedures/val_list.h"
#include "py/exception.h"

namespace ie::procedures {

// A place in the plane, held in long double: as a difference from the
// reference of LoadedPoints during the iteration, in the frame's units at the
// end.
struct Location {
    long double x;
    long double y;
    bool operator==(const Location&) const = default;
};

// Charges n steps at once, or one by one until the budget refuses, so the
// work limit stops the body at the same count as operators would.
void charge_work(FloatSteps& steps, std::uint64_t n);

// The demand points of non-zero load, as differences from the reference.
class LoadedPoints {
  public:
    // The points of (x, y) with their loads w, none of them 0; the first of
    // them is the reference until re-centred.
    LoadedPoints(const FloatList& x, const FloatList& y, std::span<const long double> w);

    [[nodiscard]] std::size_t size() const { return w_.size(); }
    [[nodiscard]] long double x(std::size_t i) const { return dx_[i]; }
    [[nodiscard]] long double y(std::size_t i) const { return dy_[i]; }
    [[nodiscard]] long double w(std::size_t i) const { return w_[i]; }
    // Loaded point i's coordinates in the frame's units, as given.
    [[nodiscard]] double frame_x(std::size_t i) const { return x_[i]; }
    [[nodiscard]] double frame_y(std::size_t i) const { return y_[i]; }
    // The reference in the frame's units.
    [[nodiscard]] Location reference() const { return {x_[reference_], y_[reference_]}; }
    // The loaded point `at` (a difference from the reference) stands on.
    [[nodiscard]] std::optional<std::size_t> on_point(Location at) const;
    // `at` in the frame's units: a demand point's own coordinates where it
    // stands on one.
    [[nodiscard]] Location in_frame(Location at) const;
    // The largest |coordinate| of the points, in the frame's units.
    [[nodiscard]] long double largest_coordinate() const;
    // The loaded point nearest `at` (a difference from the reference).
    [[nodiscard]] std::size_t nearest(Location at) const;

    // Makes loaded point k the reference: `at`, a difference from the old
    // reference, becomes one from the new.
    [[nodiscard]] Location centre_on(std::size_t k, Location at);

  private:
    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<long double> w_;
    std::vector<long double> dx_;
    std::vector<long double> dy_;
    std::size_t reference_ = 0;
};

class WeberTotal {
  public:
    // The loaded points; `threshold` is the iteration's stop rule, which
    // says when the estimate stands on a demand point.
    WeberTotal(const LoadedPoints& points, long double threshold);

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
    // rounding of the change and 2^-90 of the total (far points counted at
    // the nearer group's edge), found by line searches
    // along the directions above, its work charged to `steps`; nothing, and
    // nothing charged, when no search finds one, which is the third rule.
    // With `newton_only`, Newton's step alone, taken whenever it lowers the
    // total beyond the change's rounding: it polishes an estimate to the last
    // digits.
    [[nodiscard]] std::expected<std::optional<Location>, ko::py::RuntimeException> descend(
        FloatSteps& steps, Location from, bool newton_only) const;

    // `at` after Newton's steps on the total's slope, each taken while it
    // shortens the gradient: past the digits the total itself can tell, where
    // the gradient still tells the minimiser to the last place of the
    // estimate. Charged like the slopes it takes.
    [[nodiscard]] Location polished(FloatSteps& steps, Location at) const;

    // The total at `at`, each term its load times its distance.
    [[nodiscard]] long double total(Location at) const;

    // How far the minimiser may lie from `at` and how far the total there
    // may lie above the least: from the gradient and the least curvature at
    // `at`, where the total is held to curve at least half as much within
    // that distance; nothing where it is not (beside a demand point, or
    // where the total is nearly flat in some direction).
    struct Nearness {
        long double distance;
        long double excess;
    };
    [[nodiscard]] std::optional<Nearness> nearness(Location at) const;

    // The gradient at `at` as a multiple of its own rounding: near 1 or
    // below where long double no longer tells which way the minimiser lies.
    [[nodiscard]] long double gradient_in_roundings(Location at) const;

  private:
    struct Slope;
    [[nodiscard]] Slope slope(Location at) const;
    [[nodiscard]] long double change(Location from, Location to, long double& rounding) const;

    const LoadedPoints& points_;
    long double threshold_;
};

}  // namespace ie::procedures
