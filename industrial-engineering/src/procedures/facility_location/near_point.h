// Weiszfeld's iteration beside a demand point. There the point's own term,
// load over distance, outweighs the others and shrinks every step, so a short
// step says nothing about the minimiser: next to a point that is not optimal
// the iteration stalls, and next to a minimiser close to a point it creeps.
//
// The estimate is judged, and moved when it must be, by a second-order model
// of the total: the point whose term decides near the estimate (with the
// points within the stop threshold of it, taken as one point of their summed
// load) keeps its exact term w_K |q|, the others are
// replaced by their gradient G and Hessian H at the estimate, and the model's
// minimiser,
//   min over q of  w_K |q| + G.q + q'Hq / 2,
// is found exactly in two dimensions (the step of a proximal Newton method,
// Lee, Sun and Saunders, SIAM J. Optim. 24 (2014)). It is q = 0 when |G| is
// at most w_K, else the q with (H + (w_K/|q|) I) q = -G, a one-dimensional
// root in |q|. Away from every point the model is the plain Newton step.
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

struct NearMove {
    Location to;
    // The estimate moved and the total did not rise; when not, `to` is the
    // estimate itself.
    bool descended;
};

class NearPoint {
  public:
    // The points (x, y) with loads w; `scale` is the coordinates' scale the
    // digits shown are counted in, `threshold` the iteration's stop rule.
    NearPoint(const FloatList& x, const FloatList& y, const FloatList& w, double scale,
              double threshold);

    // Whether (cx, cy) is the minimiser to the digits shown: the model's
    // minimiser lies within 1e-12 of the scale. Plain arithmetic, uncharged:
    // it only judges an estimate the iteration has already paid for.
    [[nodiscard]] bool is_minimiser(double cx, double cy) const;

    // The model's step from (cx, cy), halved while it raises the total,
    // charged to `steps`.
    [[nodiscard]] std::expected<NearMove, ko::py::RuntimeException> step(FloatSteps& steps,
                                                                         double cx,
                                                                         double cy) const;

  private:
    struct Model;
    [[nodiscard]] std::optional<std::size_t> deciding_point(double cx, double cy) const;
    [[nodiscard]] Model model(double cx, double cy) const;
    [[nodiscard]] Location model_minimiser(double cx, double cy) const;
    [[nodiscard]] long double total(double px, double py) const;
    [[nodiscard]] bool in_neighbourhood(std::size_t k, std::size_t j) const;

    const FloatList& x_;
    const FloatList& y_;
    const FloatList& w_;
    double scale_;
    double threshold_;
};

}  // namespace ie::procedures
