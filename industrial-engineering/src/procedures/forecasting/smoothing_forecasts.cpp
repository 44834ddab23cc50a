#include "procedures/forecasting/smoothing_forecasts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "procedures/exact_sums.h"
#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// Letters: A_1 .. A_N the observations, n the periods averaged, w_1 .. w_k the
// weights oldest first, F_t the forecast for period t.

namespace ie::procedures {

namespace {

// The observations every forecast here starts from: 1 to 10000 floats, any sign.
Val check_data(InputChecks& check, const Val& data) {
    return check.list("data", data, 1, 10000, false, false);
}

// A smoothing constant may reach 1: its upper bound is widened by a relative
// 1e-12, and the message still prints it as 1.
constexpr double SMOOTHING_CEILING = 1.0 + 1e-12;

}  // namespace

RuntimeResult ie_moving_average_forecast(RuntimeValue data, RuntimeValue periods) {
    InputChecks check;
    const Val A = check_data(check, data);
    const Val n = check.whole("periods", periods, 1, std::nullopt);
    if (check.failed()) return check.failure();
    if (!check.require(n <= len(A), "periods must not exceed the number of observations"))
        return check.failure();

    // Each window is summed afresh (compensated): a running total would change
    // the last bits.
    const std::int64_t N = len(A).value().as_int();
    const std::int64_t width = n.value().as_int();
    std::vector<Val> forecasts;
    for (std::int64_t t = width; t <= N; ++t) {
        const Val window = slice(A, t - width, t);
        Val mean = sum(window) / n;
        // A window whose sum passes the largest double: the same mean on the
        // window brought near 1 by a power of two, scaled back.
        if (lost_to_range({&mean})) {
            const int k = magnitude_exponent(window);
            mean = scaled_up(sum(scaled_down(window, k)) / n, k);
        }
        forecasts.push_back(mean);
    }
    const Val list = list_of(std::move(forecasts));
    return finish({
        {"forecast", item(list, -1)},
        {"forecasts", list},
    });
}

RuntimeResult ie_weighted_moving_average(RuntimeValue data, RuntimeValue weights) {
    InputChecks check;
    const Val A = check_data(check, data);
    const Val w = check.list("weights", weights, 1, 1000, false, true);
    if (check.failed()) return check.failure();
    if (!check.require(len(w) <= len(A), "there must be at least as many observations as weights"))
        return check.failure();
    const Val weight_sum = sum(w);
    if (!check.require(0 < weight_sum, "the weights must not all be 0")) return check.failure();

    // The last weight meets the most recent observation; older ones are unused.
    const std::int64_t N = len(A).value().as_int();
    const Val recent = slice(A, N - len(w).value().as_int(), N);
    const Items a = items(recent);
    const Items wi = items(w);
    std::vector<Val> terms;
    for (std::size_t i = 0; i < wi.size(); ++i)
        terms.push_back(wi[i] * a[i]);
    const Val total = sum(list_of(std::move(terms)));
    Val forecast = total / weight_sum;
    // Products or their sum past the float range, or products of tiny factors
    // below its normal range: the forecast from products scaled by powers of two.
    if (lost_to_range({&total, &forecast}) || products_lost_below_normal_range(total, recent, w))
        forecast = scaled_weighted_mean(recent, w, weight_sum);
    // Observations at the largest double: the scaled road's own roundings can
    // carry a mean that is at most the largest observation past it. The
    // exact weighted mean, rounded once, is a double wherever it is one.
    if (overflowed({&forecast})) {
        const std::optional<FloatList> a_list = FloatList::read(recent);
        const std::optional<FloatList> w_list = FloatList::read(w);
        if (a_list && w_list)
            forecast = Val(rounded(weighted_mean(a_list->values(), w_list->values())));
    }
    return finish({
        {"forecast", forecast},
        {"weight_sum", weight_sum},
    });
}

RuntimeResult ie_exponential_smoothing(RuntimeValue data, RuntimeValue alpha,
                                       RuntimeValue initial_forecast) {
    InputChecks check;
    const Val A = check_data(check, data);
    const Val a = check.fraction("alpha", alpha, 0.0, SMOOTHING_CEILING);
    const Val F1 = initial_forecast.is(ko::py::Kind::None)
                       ? item(A, 0)
                       : check.finite("initial_forecast", initial_forecast);
    if (check.failed()) return check.failure();

    const auto smoothed = [&](const Val& observations, const Val& first) {
        Val Ft = first;
        std::vector<Val> forecasts{first};
        for (const Val& At : items(observations)) {
            Ft = Ft + (a * (At - Ft));
            forecasts.push_back(Ft);
        }
        return forecasts;
    };
    std::vector<Val> forecasts = smoothed(A, F1);
    // A - F past the largest double (an observation and a forecast far apart
    // of opposite signs): the same steps on the observations and the first
    // forecast brought near 1 by one power of two, each forecast scaled back.
    for (const Val& f : forecasts) {
        if (!overflowed({&f})) continue;
        const int k = magnitude_exponent(A, {&F1});
        forecasts = smoothed(scaled_down(A, k), scaled_up(F1, -k));
        for (Val& scaled : forecasts)
            scaled = scaled_up(scaled, k);
        break;
    }
    const Val list = list_of(std::move(forecasts));
    return finish({
        {"forecast", item(list, -1)},
        {"forecasts", list},
    });
}

}  // namespace ie::procedures
