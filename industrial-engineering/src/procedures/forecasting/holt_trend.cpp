#include "procedures/forecasting/holt_trend.h"

#include <optional>

#include "procedures/double_double.h"
#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// Both smoothing constants may reach 1: the upper bound is widened by a
// relative 1e-12, and the message still prints it as 1.
constexpr double SMOOTHING_CEILING = 1.0 + 1e-12;

// The level and trend after the last observation, and the forecast h periods on.
struct Smoothed {
    Val L, T, forecast;

    static Smoothed of(const Val& A, const Val& a, const Val& b, Val L, Val T, const Val& h) {
        for (const Val& At : items(A)) {
            const Val P = L;
            L = (a * At) + ((1 - a) * (L + T));
            T = (b * (L - P)) + ((1 - b) * T);  // the new level, the previous trend
        }
        const Val forecast = L + (h * T);
        return {L, T, forecast};
    }

    // A level large beside the trend leaves L - P, and with it the trend,
    // only the last bits of the level's rounding, which the next steps carry
    // on: the same recursion taken aside in double-double checks each output,
    // and replaces one that strays from it.
    void check_against(const Val& A, const Val& a, const Val& b, const Val& L0, const Val& T0,
                       const Val& h) {
        const std::optional<FloatList> observed = FloatList::read(A);
        if (!observed || !is_float(a) || !is_float(b) || !is_float(L0) || !is_float(T0) ||
            !h || !h.value().is(ko::py::Kind::Int))
            return;
        const double alpha = a.value().as_float();
        const double beta = b.value().as_float();
        const DoubleDouble keep_level = two_sum(1.0, -alpha);
        const DoubleDouble keep_trend = two_sum(1.0, -beta);
        DoubleDouble level = L0.value().as_float();
        DoubleDouble trend = T0.value().as_float();
        for (const double At : observed->values()) {
            const DoubleDouble P = level;
            level = DoubleDouble(alpha) * At + keep_level * (level + trend);
            trend = DoubleDouble(beta) * (level - P) + keep_trend * trend;
        }
        const DoubleDouble ahead =
            level + DoubleDouble(static_cast<double>(h.value().as_int())) * trend;
        L = checked_against(L, level.value());
        T = checked_against(T, trend.value());
        forecast = checked_against(forecast, ahead.value());
    }
};

}  // namespace

RuntimeResult ie_holt_trend(RuntimeValue data, RuntimeValue alpha, RuntimeValue beta,
                            RuntimeValue initial_level, RuntimeValue initial_trend,
                            RuntimeValue horizon) {
    InputChecks check;
    const Val A = check.list("data", data, 1, 10000, false, false);
    const Val a = check.fraction("alpha", alpha, 0.0, SMOOTHING_CEILING);
    const Val b = check.fraction("beta", beta, 0.0, SMOOTHING_CEILING);
    const Val L0 = check.finite("initial_level", initial_level);
    const Val T0 = check.finite("initial_trend", initial_trend);
    const Val h = check.whole("horizon", horizon, 1, 1000);
    if (check.failed()) return check.failure();

    Smoothed s = Smoothed::of(A, a, b, L0, T0, h);
    // A level or trend past the largest double on the way: the same steps on
    // the observations, level and trend brought near 1 by one power of two,
    // the outputs scaled back.
    int k = 0;
    Val observed = A;
    if (overflowed({&s.L, &s.T, &s.forecast})) {
        k = magnitude_exponent(A, {&L0, &T0});
        observed = scaled_down(A, k);
        s = Smoothed::of(observed, a, b, scaled_up(L0, -k), scaled_up(T0, -k), h);
    }
    s.check_against(observed, a, b, scaled_up(L0, -k), scaled_up(T0, -k), h);
    return finish({
        {"forecast", scaled_up(s.forecast, k)},
        {"level", scaled_up(s.L, k)},
        {"trend", scaled_up(s.T, k)},
    });
}

}  // namespace ie::procedures
