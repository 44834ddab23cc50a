// A quick screen ahead of the Weber optimality test, which is quadratic in the
// demand points: each point's resultant of pulls computed on plain doubles,
// with a proven bound on how far it can lie from the resultant the exact test
// forms. A point whose screened resultant exceeds its load by more than the
// bound fails the exact test too, so that test can be left out; every other
// point still takes it, and the answer is the same double. The screen works
// on loads brought near 1 by a power of two and, where a squared distance
// may leave the normal range (a layout that mixes magnitudes), on each
// difference brought near 1 by the power of two of its larger part, so a
// point is screened at any magnitude of coordinates and loads.
#pragma once

#include <cstddef>
#include <vector>

#include "procedures/val_list.h"

namespace ie::procedures {

// Fewer demand points than this take the exact test at every point: the
// screen saves nothing there, and their step counts stay those of the test.
inline constexpr std::size_t SCREEN_FROM_POINTS = 64;

class ResultantScreen {
  public:
    // The screen of the points (x, y) with loads w; it passes no point when
    // there are fewer than SCREEN_FROM_POINTS.
    ResultantScreen(const FloatList& x, const FloatList& y, const FloatList& w);

    // True only when point i certainly fails the exact test: its resultant is
    // longer than its load.
    [[nodiscard]] bool certainly_pulled_off(std::size_t i) const;

  private:
    const FloatList& x_;
    const FloatList& y_;
    const FloatList& w_;
    // The loads times 2^-k, the heaviest in [1, 2), and the same with the
    // light loads (see LIGHT_LOAD) as 0, whose pulls are bounded instead.
    std::vector<double> loads_;
    std::vector<double> pulling_;
    bool active_ = false;
    // Every pair's pull may be formed on the plain differences wherever
    // their squared length stays in the normal range.
    bool plain_ = false;
    double bound_ = 0.0;
};

}  // namespace ie::procedures
