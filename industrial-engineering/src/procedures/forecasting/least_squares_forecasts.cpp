#include "procedures/forecasting/least_squares_forecasts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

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
    if (!flat) return flat.result();
    if (is_true(flat)) b = 0.0;

    const Val a = y_bar - (b * t_bar);
    return finish({
        {"forecast", a + (b * (n + h))},
        {"intercept", a},
        {"slope", b},
    });
}

RuntimeResult ie_regression_forecast(RuntimeValue x, RuntimeValue y, RuntimeValue x_new) {
    InputChecks check;
    const Val X = check.list("x", x, 3, 100000, false, false);
    const Val Y = check.list("y", y, 3, 100000, false, false);
    if (check.failed()) return check.failure();
    if (!check.require(eq(len(X), len(Y)), "x and y must have the same number of values"))
        return check.failure();

    const Val n = len(X);
    const Val x_bar = sum(X) / n;
    const Val y_bar = sum(Y) / n;
    const Items xs = items(X);
    const Items ys = items(Y);
    const Val s_xx = sum_of_squares(xs, x_bar);
    const Val s_yy = sum_of_squares(ys, y_bar);
    if (!s_xx) return s_xx.result();
    if (!s_yy) return s_yy.result();
    // Values all equal can leave a positive sum of squares (three 0.1 have the
    // mean 0.10000000000000002): they are refused on the values themselves.
    constexpr std::string_view NO_VARIATION = "x and y must both vary";
    if (constant(X) || constant(Y))
        return ko::py::raise(ko::py::ExceptionKind::Value, std::string(NO_VARIATION));
    if (!check.require(0 < s_xx, NO_VARIATION) || !check.require(0 < s_yy, NO_VARIATION))
        return check.failure();

    const Val s_xy = sum_of_products(xs, x_bar, ys, y_bar);
    const Val b = s_xy / s_xx;
    const Val a = y_bar - (b * x_bar);
    std::vector<Val> residuals;
    for (std::size_t i = 0; i < xs.size(); ++i)
        residuals.push_back(pow((ys[i] - a) - (b * xs[i]), 2));
    const Val SSE = sum(list_of(std::move(residuals)));

    // The new x is looked at only after the fit: every message and exception
    // above comes first (finish returns the first failed entry in order).
    std::optional<Val> forecast;
    if (!x_new.is(ko::py::Kind::None)) forecast = a + (b * check.finite("x_new", x_new));
    return finish({
        {"intercept", a},
        {"slope", b},
        {"r", s_xy / sqrt(s_xx * s_yy)},
        {"r_squared", (s_xy * s_xy) / (s_xx * s_yy)},
        {"standard_error", sqrt(SSE / (n - 2))},
        {"forecast", forecast},
    });
}

}  // namespace ie::procedures
