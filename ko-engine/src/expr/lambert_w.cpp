#include "expr/lambert_w.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "num/float_kernels.h"

namespace ko::expr {

namespace {

// e split in two parts, so that e·x + 1, the distance from the branch point
// -1/e, keeps its accuracy where the two terms cancel.
constexpr double E_HIGH = 2.718281828459045;
constexpr double E_LOW = 1.4456468917292502e-16;

// Just below the branch point, rounding of x alone can put e·x + 1 below zero:
// down to -2^-49 that is the branch point itself.
constexpr double BRANCH_POINT_SLACK = -0x1p-49;

// Series of W around the branch point in t = ±sqrt(2(e·x + 1)):
// -1 + t - t²/3 + (11/72)t³ - (43/540)t⁴.
constexpr double SERIES_T3 = 0.1527777777777778;
constexpr double SERIES_T4 = 0.07962962962962963;
// Below this t the series is already exact to rounding; below the second it is
// a good starting point for the iteration.
constexpr double SERIES_EXACT = 0.001;
constexpr double SERIES_START = 0.5;

constexpr int MAX_STEPS = 64;
constexpr double STEP_TOLERANCE = 0x1p-50;  // relative to |w| + 1
constexpr double RESIDUAL_TOLERANCE = 1e-13;
constexpr double TINY = 1e-300;

double branch_point_series(double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    return -1.0 + t - t2 / 3.0 + SERIES_T3 * t3 - SERIES_T4 * t4;
}

// Asymptotic start for large |log|: L1 - L2 + L2/L1.
double asymptotic_start(double l1) {
    const double l2 = num::log_kernel(l1);
    return l1 - l2 + l2 / l1;
}

double asymptotic_start_lower(double x) {
    const double l1 = num::log_kernel(-x);
    const double l2 = num::log_kernel(-l1);
    return l1 - l2 + l2 / l1;
}

}  // namespace

std::expected<double, std::string> lambert_w(double x, bool lower) {
    if (std::isnan(x)) return std::unexpected(std::string("LambertW of NaN"));
    const double p = (E_HIGH * x + 1.0) + E_LOW * x;
    if (p < 0.0) {
        if (p >= BRANCH_POINT_SLACK) return -1.0;
        return std::unexpected(std::string("LambertW below -1/e has no real value"));
    }
    if (lower && x >= 0.0)
        return std::unexpected(
            std::string("the lower branch of LambertW is real only for -1/e <= x < 0"));
    if (x == 0.0) return 0.0;
    if (x == std::numeric_limits<double>::infinity()) return x;

    const double s = std::sqrt(2.0 * p);
    double w = 0.0;
    if (s < SERIES_START) {
        w = branch_point_series(lower ? -s : s);
        if (s < SERIES_EXACT) return w;
    } else if (lower) {
        w = asymptotic_start_lower(x);
    } else if (x < 3.0) {
        w = num::log_kernel(1.0 + x);
    } else {
        w = asymptotic_start(num::log_kernel(x));
    }

    // Halley's iteration on f(w) = w·e^w - x.
    for (int i = 0; i < MAX_STEPS; ++i) {
        const double ew = num::exp_kernel(w);
        const double f = w * ew - x;
        const double den = ew * (w + 1.0) - (w + 2.0) * f / (2.0 * (w + 1.0));
        if (den == 0.0 || !std::isfinite(den)) break;
        const double step = f / den;
        w -= step;
        if (std::fabs(step) <= (std::fabs(w) + 1.0) * STEP_TOLERANCE) return w;
    }
    if (std::isfinite(w) &&
        std::fabs(num::exp_kernel(w) * w - x) <= std::max(std::fabs(x), TINY) * RESIDUAL_TOLERANCE)
        return w;
    return std::unexpected(std::string("LambertW did not converge"));
}

}  // namespace ko::expr
