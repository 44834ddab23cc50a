#include "procedures/reliability/weibull_models.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// Letters: beta shape, eta scale, loc (gamma) location, t time. The constants
// 0 and 1 of comparisons and of 1 - x, 1/x and 1 + x, and the exponent 2 of a
// square, are ints; 0.3, 0.4 and 0.9 floats.

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

namespace {

// x ** beta, or infinity where it overflows: exp(-x ** beta) is then 0.0 and
// the unreliability 1.0, true to every digit, while the hazard's power of
// beta - 1 may still be in range.
Val power_past_range(const Val& x, const Val& beta) {
    Val power = pow(x, beta);
    if (!power && power.error().kind == ko::py::ExceptionKind::Overflow)
        return std::numeric_limits<double>::infinity();
    return power;
}

}  // namespace

RuntimeResult ie_weibull_reliability(RuntimeValue shape, RuntimeValue scale, RuntimeValue time,
                                     RuntimeValue location) {
    InputChecks check;
    const Val beta = check.positive("shape", shape);
    const Val eta = check.positive("scale", scale);
    const Val loc = check.nonnegative("location", location);
    const Val t = check.finite("time", time);
    if (check.failed()) return check.failure();
    if (!check.require(loc <= t, "time must not be before the location (failure-free time)"))
        return check.failure();

    const Val x = (t - loc) / eta;
    // A time after the location whose scaled time x overflowed or underflowed
    // (a tiny or huge scale) is taken in long double from here on.
    const double elapsed = t.value().as_float() - loc.value().as_float();
    const bool wide_time = elapsed > 0.0 && left_normal_range({&x});
    const long double xw = static_cast<long double>(elapsed) / wide(eta);
    const long double b = wide(beta);

    Val reliability = math_call("exp", -power_past_range(x, beta));
    if (!reliability) return reliability.result();
    // The power formed again; expm1 keeps the digits of a small unreliability.
    Val unreliability = -math_call("expm1", -power_past_range(x, beta));
    if (wide_time) {
        reliability = narrow(std::exp(-std::pow(xw, b)));
        unreliability = narrow(-std::expm1(-std::pow(xw, b)));
    }

    Val h = 0.0;
    const Val after_location = 0 < x;
    if (!after_location) return after_location.result();
    if (is_true(after_location) || wide_time) {
        const Val rate = beta / eta;
        const Val growth = pow(x, beta - 1);
        h = rate * growth;
        if (wide_time || left_normal_range({&rate, &growth, &h}))
            h = narrow(b / wide(eta) * std::pow(xw, b - 1));
        // A hazard past the largest double: the magnitudes given, as for an
        // overflow on the way.
        if (h && !std::isfinite(h.value().as_float()))
            return ko::py::raise(ko::py::ExceptionKind::Overflow, "");
    } else {
        // At the location itself the hazard depends on the shape alone.
        const Val wearing_out = 1 < beta;
        if (!wearing_out) return wearing_out.result();
        if (is_true(wearing_out))
            h = 0.0;
        else if (is_true(eq(beta, 1)))
            h = 1 / eta;
        else
            h = std::numeric_limits<double>::infinity();
        if (!check.require(math_call("isfinite", h),
                           "the hazard rate is infinite at the location when shape < 1"))
            return check.failure();
    }

    // Gamma(1 + 1/beta) overflows for a shape below about 1/170, and the power
    // of B10 underflows for one below about 1/300, though eta times them may
    // still be a double.
    const Val mean_life = math_call("gamma", 1 + 1 / beta);
    const Val mean_span = eta * mean_life;
    Val mttf = loc + mean_span;
    if (left_normal_range({&mean_life, &mean_span}))
        mttf = narrow(wide(loc) + std::exp(std::log(wide(eta)) + std::lgamma(1.0L + 1.0L / b)));
    const Val b10_power = pow(-math_call("log", 0.9), 1 / beta);
    const Val b10_span = eta * b10_power;
    Val b10 = loc + b10_span;
    if (left_normal_range({&b10_power, &b10_span}))
        b10 = narrow(wide(loc) + wide(eta) * std::pow(-std::log(0.9L), 1.0L / b));

    return finish({
        {"reliability", reliability},
        {"unreliability", unreliability},
        {"hazard_rate", h},
        {"mttf", mttf},
        {"b10_life", b10},
    });
}

namespace {

// ln(t / ref) for positive times. Within a factor 2 of each other t - ref is
// exact and log1p of the relative difference keeps every digit of a small
// logarithm; farther apart the difference of the two logarithms, in long
// double, is far below the spread it measures, however far apart the times.
double log_ratio(double t, double ref) {
    if (0.5 * ref <= t && t <= 2.0 * ref) return std::log1p((t - ref) / ref);
    return static_cast<double>(std::log(static_cast<long double>(t)) -
                               std::log(static_cast<long double>(ref)));
}

}  // namespace

RuntimeResult ie_weibull_median_rank_regression(RuntimeValue failure_times) {
    InputChecks check;
    const Val times = check.list("failure_times", failure_times, 3, 1000, true, false);
    if (check.failed()) return check.failure();

    const Val ts = sorted(times);
    const std::optional<FloatList> given = FloatList::read(ts);
    if (!given) return ko::py::raise(ko::py::ExceptionKind::Type, "failure_times must be floats");
    // The log times are taken relative to their mean: ln t = ln t_mean +
    // log1p((t - t_mean) / t_mean). Times close together (a life near 1e6
    // spread over a few hours) keep every digit of their small differences
    // there, which ln t itself rounds away before the regression centres it.
    long double time_total = 0.0L;
    for (const double t : given->values())
        time_total += t;
    const double t_mean = static_cast<double>(time_total / static_cast<long double>(given->size()));
    const Val xs = empty_list();
    const Val ys = empty_list();
    const Val n = len(ts);
    for (std::int64_t i = 0; i < n.value().as_int(); ++i) {
        // Bernard's median rank of the (i + 1)-th smallest time.
        const Val F = ((Val(i) + 1) - 0.3) / (n + 0.4);
        const double t = (*given)[static_cast<std::size_t>(i)];
        const Val x = append(xs, Val(log_ratio(t, t_mean)));
        const Val y = append(ys, math_call("log", -math_call("log", 1 - F)));
        if (!x) return x.result();
        if (!y) return y.result();
    }
    const Val x_mean = sum(xs) / n;
    const Val y_mean = sum(ys) / n;

    const Val x_squares = empty_list();
    for (const Val& x : items(xs)) {
        const Val appended = append(x_squares, pow(x - x_mean, 2));
        if (!appended) return appended.result();
    }
    const Val sxx = sum(x_squares);
    // Equal times leave a few ulps of rounding in sxx, not 0: the log times
    // themselves tell that there is no line to fit.
    const std::optional<FloatList> logs = FloatList::read(xs);
    if (logs && all_identical(logs->values()))
        return ko::py::raise(ko::py::ExceptionKind::Value,
                             "the failure times must not all be equal");
    if (!check.require(0 < sxx, "the failure times must not all be equal")) return check.failure();

    const Val products = empty_list();
    for (const Val& pair : items(zip(xs, ys))) {
        const Val dx = item(pair, 0) - x_mean;
        const Val appended = append(products, dx * (item(pair, 1) - y_mean));
        if (!appended) return appended.result();
    }
    const Val sxy = sum(products);
    const Val y_squares = empty_list();
    for (const Val& y : items(ys)) {
        const Val appended = append(y_squares, pow(y - y_mean, 2));
        if (!appended) return appended.result();
    }
    const Val syy = sum(y_squares);

    const Val beta = sxy / sxx;
    // The intercept on the plot of ln t, from the mean log time about the
    // mean time.
    const Val intercept = y_mean - beta * (x_mean + Val(std::log(t_mean)));
    return finish({
        {"shape", beta},
        {"scale", math_call("exp", (-intercept) / beta)},
        {"r_squared", (sxy * sxy) / (sxx * syy)},
    });
}

}  // namespace ie::procedures
