#include "procedures/forecasting/holt_trend.h"

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

namespace {

// Both smoothing constants may reach 1: the upper bound is widened by a
// relative 1e-12, and the message still prints it as 1.
constexpr double SMOOTHING_CEILING = 1.0 + 1e-12;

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

    Val L = L0;
    Val T = T0;
    for (const Val& At : items(A)) {
        const Val P = L;
        L = (a * At) + ((1 - a) * (L + T));
        T = (b * (L - P)) + ((1 - b) * T);  // the new level, the previous trend
    }
    return finish({
        {"forecast", L + (h * T)},
        {"level", L},
        {"trend", T},
    });
}

}  // namespace ie::procedures
