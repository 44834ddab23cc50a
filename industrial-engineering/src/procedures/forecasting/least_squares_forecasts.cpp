#include "procedures/forecasting/least_squares_forecasts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "procedures/forecasting/centered_line.h"
#include "procedures/forecasting/exact_line.h"
#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// Sums are compensated sums over a list of terms built first in index order; a
// square is the runtime's power with the int 2 (no step).

namespace ie::procedures {

namespace {

// sum of (v_i - mean)^2.
Val sum_of_squares(const Items& v, const Val& mean) {
    std::vector<Val> terms;
    for (const Val& vi : v)
        terms.push_back(pow(vi - mean, 2));
    return sum(list_of(std::move(terms)));
}

// sum of (u_i - u_mean)(v_i - v_mean) over the pairs in order (equal lengths).
Val sum_of_products(const Items& u, const Val& u_mean, const Items& v, const Val& v_mean) {
    std::vector<Val> terms;
    for (std::size_t i = 0; i < u.size(); ++i)
        terms.push_back((u[i] - u_mean) * (v[i] - v_mean));
    return sum(list_of(std::move(terms)));
}

// Whether every value of a validated list of floats is the same: such data do
// not vary, whatever last bits the arithmetic leaves in its sum of squares.
bool constant(const Val& values) {
    const std::optional<FloatList> floats = FloatList::read(values);
    return floats && all_identical(floats->values());
}

// The trend line through the data over the periods t = 1 .. n.
struct TrendLine {
    Val y_bar, s_ty, b, a, forecast;
    Val flat;  // the slope's zeroing test, kept for its failure

    static TrendLine of(const Val& t, const Val& t_bar, const Val& n, const Val& y, const Val& h) {
        const Val y_bar = sum(y) / n;
        const Items ts = items(t);
        const Items ys = items(y);
        const Val s_tt = sum_of_squares(ts, t_bar);
        const Val s_ty = sum_of_products(ts, t_bar, ys, y_bar);
        Val b = s_ty / s_tt;

        // A slope that is only rounding noise of the data's magnitude is no slope.
        std::vector<Val> magnitudes;
        for (const Val& yi : ys)
            magnitudes.push_back(abs(yi));
        const Val threshold = 1e-12 * max(list_of(std::move(magnitudes)));
        const Val flat = abs(b) <= threshold;
        if (!flat) return {y_bar, s_ty, b, b, b, flat};
        if (is_true(flat)) b = 0.0;

        const Val a = y_bar - (b * t_bar);
        return {y_bar, s_ty, b, a, a + (b * (n + h)), flat};
    }
};

// Whether a + b x, of three floats, cancels four or more leading bits of its
// terms (taken aside, no step charged).
bool sum_cancelled(const Val& a, const Val& b, const Val& x) {
    if (!is_float(a) || !is_float(b) || !is_float(x)) return false;
    const double bx = b.value().as_float() * x.value().as_float();
    const double terms = std::fabs(a.value().as_float()) + std::fabs(bx);
    return std::isfinite(terms) && terms > 16 * std::fabs(a.value().as_float() + bx);
}

// Whether y_bar - b x_bar, of three floats, cancels eight or more leading
// bits of its terms, where the errors of the mean and slope, a few units in
// the 16th digit of the terms, reach the 12 digits printed: the intercept of
// a line that passes near the origin from data far from it.
bool intercept_cancelled(const Val& y_bar, const Val& b, const Val& x_bar) {
    if (!is_float(y_bar) || !is_float(b) || !is_float(x_bar)) return false;
    const double y = y_bar.value().as_float();
    const double bx = b.value().as_float() * x_bar.value().as_float();
    const double terms = std::fabs(y) + std::fabs(bx);
    return std::isfinite(terms) && terms > 256 * std::fabs(y - bx);
}

// Whether values whose sum of squares about their mean is `s` spread far
// below their magnitude (taken aside, no step charged): the rounding of the
// mean, half a unit in the last place of the values, shifts every deviation
// alike and adds n times its square to s, so the relative error of s grows as
// (magnitude / spread)^2 2^-106. Past 2^24 between max|v| and the root mean
// square deviation (y near 6.5e8 varying by 1e-3, x near 6.6e11 by units)
// that error reaches the twelfth digit of r and r^2 or of the slope; such data
// take the exact road.
bool spread_far_below_magnitude(const Val& values, const Val& s) {
    constexpr double ROOM = 0x1p24;
    const std::optional<FloatList> v = FloatList::read(values);
    if (!v || !is_float(s) || !(s.value().as_float() > 0.0)) return false;
    double largest = 0.0;
    for (const double x : v->values())
        largest = std::fmax(largest, std::fabs(x));
    const double spread = std::sqrt(s.value().as_float() / static_cast<double>(v->size()));
    return largest > ROOM * spread;
}

// The means and sums of squares of a regression's x and y.
struct Spread {
    Val X, Y, n, x_bar, y_bar, s_xx, s_yy;

    static Spread of(const Val& X, const Val& Y) {
        const Val n = len(X);
        const Val x_bar = sum(X) / n;
        const Val y_bar = sum(Y) / n;
        return {X,
                Y,
                n,
                x_bar,
                y_bar,
                sum_of_squares(items(X), x_bar),
                sum_of_squares(items(Y), y_bar)};
    }
};

// The least-squares line through the points and the sums its measures use.
struct LineFit {
    Val s_xy, b, a, SSE;

    static LineFit of(const Spread& s) {
        const Items xs = items(s.X);
        const Items ys = items(s.Y);
        const Val s_xy = sum_of_products(xs, s.x_bar, ys, s.y_bar);
        const Val b = s_xy / s.s_xx;
        const Val a = s.y_bar - (b * s.x_bar);
        std::vector<Val> residuals;
        for (std::size_t i = 0; i < xs.size(); ++i)
            residuals.push_back(pow((ys[i] - a) - (b * xs[i]), 2));
        Val SSE = sum(list_of(std::move(residuals)));
        // Residuals far smaller than the numbers they are taken from: SSE
        // again with each residual about the means.
        const std::optional<FloatList> x = FloatList::read(s.X);
        const std::optional<FloatList> y = FloatList::read(s.Y);
        if (x && y && is_float(a) && is_float(b) && is_float(SSE) &&
            residuals_cancelled(x->values(), y->values(), a.value().as_float(),
                                b.value().as_float(), SSE.value().as_float()))
            if (const double careful = CenteredLine::of(x->values(), y->values()).sse;
                std::isfinite(careful))
                SSE = careful;
        return {s_xy, b, a, SSE};
    }
};

// Whether the product of two floats r takes leaves the normal range (taken
// aside, no step charged): s_xx s_yy past the largest double makes r 0, and
// one that underflows to 0 makes it a division by zero.
bool product_lost_to_range(const Val& u, const Val& v) {
    if (!u || !v || !u.value().is(ko::py::Kind::Float) || !v.value().is(ko::py::Kind::Float))
        return false;
    const double f = u.value().as_float();
    const double g = v.value().as_float();
    const double p = f * g;
    return !std::isfinite(p) || (p == 0.0 ? f != 0.0 && g != 0.0 : !std::isnormal(p));
}

}  // namespace

RuntimeResult ie_linear_trend_forecast(RuntimeValue data, RuntimeValue horizon) {
    InputChecks check;
    const Val y = check.list("data", data, 2, 10000, false, false);
    const Val h = check.whole("horizon", horizon, 1, 10000);
    if (check.failed()) return check.failure();

    const Val n = len(y);
    const Val stop = n + 1;
    if (!stop) return stop.result();
    std::vector<Val> periods;  // 1 .. n
    for (ko::py::RuntimeValue& ti : range_list(1, 1, stop.value().as_int()))
        periods.push_back(std::move(ti));
    const Val t = list_of(std::move(periods));
    const Val t_bar = sum(t) / n;  // an exact int sum: (n + 1) / 2
    TrendLine line = TrendLine::of(t, t_bar, n, y, h);
    // Data near the float limits: the same steps on the data brought near 1
    // by a power of two, the outputs scaled back.
    int k = 0;
    if (lost_to_range({&line.y_bar, &line.s_ty, &line.b, &line.a, &line.forecast})) {
        k = magnitude_exponent(y);
        line = TrendLine::of(t, t_bar, n, scaled_down(y, k), h);
    }
    if (!line.flat) return line.flat.result();
    Val forecast = scaled_up(line.forecast, k);
    Val intercept = scaled_up(line.a, k);
    Val slope = scaled_up(line.b, k);
    // No one power of two brings data that span the double range near 1 all
    // at once, and a line that passes near the origin from data far from it
    // leaves an intercept or forecast far smaller than the terms it is taken
    // from: the line taken exactly, flat by the same test.
    const Val periods_ahead = n && h ? Val(static_cast<double>(wide(n) + wide(h))) : Val(0.0);
    const bool exactly = k != 0 || intercept_cancelled(line.y_bar, line.b, t_bar) ||
                         sum_cancelled(line.a, line.b, periods_ahead);
    if (const std::optional<FloatList> ys = exactly ? FloatList::read(y) : std::nullopt) {
        std::vector<double> ts(ys->size());
        double largest = 0.0;
        for (std::size_t i = 0; i < ts.size(); ++i) {
            ts[i] = static_cast<double>(i + 1);
            largest = std::fmax(largest, std::fabs((*ys)[i]));
        }
        ExactLine exact = ExactLine::of(ts, ys->values());
        if (exact.slope_within(1e-12 * largest)) exact.flatten();
        forecast = exact.at(static_cast<double>(ts.size()) + wide(h));
        intercept = exact.intercept();
        slope = exact.slope();
    }
    return finish({
        {"forecast", forecast},
        {"intercept", intercept},
        {"slope", slope},
    });
}

RuntimeResult ie_regression_forecast(RuntimeValue x, RuntimeValue y, RuntimeValue x_new) {
    InputChecks check;
    const Val X = check.list("x", x, 3, 100000, false, false);
    const Val Y = check.list("y", y, 3, 100000, false, false);
    if (check.failed()) return check.failure();
    if (!check.require(eq(len(X), len(Y)), "x and y must have the same number of values"))
        return check.failure();

    // x and y near the float limits: the same steps on both brought near 1 by
    // powers of two (kx, ky), the outputs scaled back.
    bool rescaled = false;
    int kx = 0;
    int ky = 0;
    const auto rescale = [&] {
        rescaled = true;
        kx = magnitude_exponent(X);
        ky = magnitude_exponent(Y);
        return Spread::of(scaled_down(X, kx), scaled_down(Y, ky));
    };
    Spread spread = Spread::of(X, Y);
    // A sum of squares of 0 is rescaled too: it may be one that underflowed.
    if (left_normal_range({&spread.s_xx, &spread.s_yy})) spread = rescale();
    if (!spread.s_xx) return spread.s_xx.result();
    if (!spread.s_yy) return spread.s_yy.result();
    // Values all equal can leave a positive sum of squares (three 0.1 have the
    // mean 0.10000000000000002): they are refused on the values themselves.
    constexpr std::string_view NO_VARIATION = "x and y must both vary";
    if (constant(X) || constant(Y))
        return ko::py::raise(ko::py::ExceptionKind::Value, std::string(NO_VARIATION));
    if (!check.require(0 < spread.s_xx, NO_VARIATION) ||
        !check.require(0 < spread.s_yy, NO_VARIATION))
        return check.failure();

    LineFit line = LineFit::of(spread);
    if (!rescaled && (lost_to_range({&line.b, &line.a, &line.SSE}) ||
                      product_lost_to_range(spread.s_xx, spread.s_yy) ||
                      product_lost_to_range(line.s_xy, line.s_xy))) {
        spread = rescale();
        line = LineFit::of(spread);
    }
    const Val a = scaled_up(line.a, ky);
    const Val b = scaled_up(line.b, ky - kx);

    // The new x is looked at only after the fit: every message and exception
    // above comes first (finish returns the first failed entry in order).
    std::optional<Val> forecast;
    Val xn = 0.0;
    if (!x_new.is(ko::py::Kind::None)) {
        xn = check.finite("x_new", x_new);
        // Rescaled, the forecast is taken on the scaled line: a slope that
        // falls below the normal range still carries its digits.
        const Val xs = scaled_up(xn, -kx);
        forecast = rescaled ? scaled_up(line.a + (line.b * xs), ky) : a + (b * xn);
        // A driver far from 0 beside its spread leaves a + b x_new far
        // smaller than its terms: the forecast taken about the means.
        if (sum_cancelled(line.a, line.b, xs)) {
            const std::optional<FloatList> sx = FloatList::read(spread.X);
            const std::optional<FloatList> sy = FloatList::read(spread.Y);
            const double careful =
                sx && sy ? CenteredLine::of(sx->values(), sy->values()).at(xs.value().as_float())
                         : NAN;
            if (std::isfinite(careful)) forecast = scaled_up(Val(careful), ky);
        }
    }
    Val intercept = a;
    Val slope = b;
    Val r = line.s_xy / sqrt(spread.s_xx * spread.s_yy);
    Val r_squared = (line.s_xy * line.s_xy) / (spread.s_xx * spread.s_yy);
    Val standard_error = scaled_up(sqrt(line.SSE / (len(X) - 2)), ky);
    // Data that span the double range (a pair at the largest double beside
    // ordinary points) lose to the scaling the points the line is made of,
    // and a line that passes near the origin from data far from it leaves an
    // intercept far smaller than its terms: every output taken exactly.
    const bool exactly = rescaled || intercept_cancelled(spread.y_bar, line.b, spread.x_bar) ||
                         spread_far_below_magnitude(X, spread.s_xx) ||
                         spread_far_below_magnitude(Y, spread.s_yy);
    const std::optional<FloatList> exact_x = exactly ? FloatList::read(X) : std::nullopt;
    const std::optional<FloatList> exact_y = exactly ? FloatList::read(Y) : std::nullopt;
    if (exact_x && exact_y) {
        const ExactLine exact = ExactLine::of(exact_x->values(), exact_y->values());
        intercept = exact.intercept();
        slope = exact.slope();
        r = exact.r();
        r_squared = exact.r_squared();
        standard_error = exact.standard_error();
        if (forecast && xn && is_float(xn)) forecast = exact.at(xn.value().as_float());
    }
    return finish({
        {"intercept", intercept},
        {"slope", slope},
        {"r", r},
        {"r_squared", r_squared},
        {"standard_error", standard_error},
        {"forecast", forecast},
    });
}

}  // namespace ie::procedures
