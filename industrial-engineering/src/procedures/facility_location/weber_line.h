// The Weber problem of demand points that lie along a line, within a band
// so thin that the doubles cannot tell the total's curvature across it. On a
// line the total is the weighted median's: it falls with slope
// D = (load behind) - (load ahead) between two neighbouring points, and where
// D is 0 (the load exactly half on either side) every point between them is
// optimal. Off the line by s_j, each point's distance exceeds its distance
// along the line by the part s^2 / (r + |t - t_j|), which alone chooses the
// place along a segment whose D is 0, and which the doubles' pulls, each
// near 1 in size, round away.
//
// So the points are held in the line's own frame: t_j along it, s_j across
// it, the cross products taken exactly on the doubles, the loads' sums as
// whole numbers; the total's slope along the line is D less the sum of those
// parts' slopes, each its own positive term, and nothing cancels. A demand
// point's optimality test and the minimiser between two points are decided
// there with a proven bound, in long double; all points exactly on one line
// (every cross product 0) decide the test exactly, so the ends of a segment
// of optimal points both hold their pulls.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "procedures/facility_location/weber_total.h"
#include "procedures/val_list.h"

namespace ie::procedures {

class LineLayout {
  public:
    // The loaded points (x, y) with loads w, in the frame's units, held along
    // the line through their two points farthest apart; nothing where some
    // point lies further from that line than a small part of their length,
    // or where a product the frame takes may leave the normal doubles.
    // Plain arithmetic, uncharged, like the quick screen of the plane.
    [[nodiscard]] static std::optional<LineLayout> along_a_line(const FloatList& x,
                                                                const FloatList& y,
                                                                std::span<const long double> w);

    // The same within a band wide enough for the doubles to see across it
    // but not along it: a segment whose load is half on either side, or
    // nearly so, is still flat to their rounding, and the minimiser between
    // two points is found in the line's frame. A point whose load is a
    // small enough part of the loads may lie anywhere, its pull taken in the
    // frame as every other's. Only `minimiser` is asked of such a layout;
    // the optimality test stays the plane's.
    [[nodiscard]] static std::optional<LineLayout> near_a_line(const FloatList& x,
                                                               const FloatList& y,
                                                               std::span<const long double> w);

    LineLayout(LineLayout&&) noexcept;
    LineLayout& operator=(LineLayout&&) noexcept;
    ~LineLayout();

    // True only where loaded point k certainly fails the optimality test:
    // the line's resultant exceeds its load by more than the band lets the
    // pulls across it take away. Plain arithmetic, uncharged, as the quick
    // screen of the plane.
    [[nodiscard]] bool certainly_pulled_off(std::size_t k) const;

    // Whether loaded point k holds the others' pull (|R| <= w_k), where the
    // bound decides; nothing where it does not. Uncharged, as the doubles'
    // test it decides again has been charged.
    [[nodiscard]] std::optional<bool> holds(std::size_t k) const;

    struct Minimiser {
        // In the frame's units.
        Location at;
        // How far the minimiser may lie from `at`.
        long double distance;
        long double total;
    };
    // The minimiser strictly between two neighbouring points along the line,
    // where the total's slope along it is proven to change sign there, or a
    // hair across the line from the point that holds the median load, where
    // it changes sign within less than the location's last digit of that
    // point's place along the line; nothing otherwise.
    // Charged like the slopes its passes over the points stand for.
    [[nodiscard]] std::optional<Minimiser> minimiser(FloatSteps& steps) const;

  private:
    [[nodiscard]] static std::optional<LineLayout> within(const FloatList& x, const FloatList& y,
                                                          std::span<const long double> w,
                                                          long double band, long double light_part);
    struct Held;
    [[nodiscard]] static std::optional<Minimiser> minimiser_of(const Held& held);
    [[nodiscard]] static std::optional<Minimiser> beside_median(const Held& held, std::size_t q);
    explicit LineLayout(std::unique_ptr<Held> held);
    std::unique_ptr<Held> held_;
};

}  // namespace ie::procedures
