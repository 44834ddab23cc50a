#include "procedures/forecasting/forecast_errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// Letters: A actual values, F forecasts, e = A - F the errors, n periods.

namespace ie::procedures {

namespace {

// The two lists both capabilities take, validated in turn and then compared in
// length; after a refusal `check` holds it.
struct ActualForecast {
    Val A;
    Val F;
};
ActualForecast check_actual_forecast(InputChecks& check, const Val& actual, const Val& forecast) {
    Val A = check.list("actual", actual, 1, 100000, false, false);
    Val F = check.list("forecast", forecast, 1, 100000, false, false);
    check.require(eq(len(A), len(F)), "actual and forecast must have the same number of values");
    return {std::move(A), std::move(F)};
}

// Whether a float is 0 while `source`, a float it is formed from, is not: it
// underflowed.
bool vanished(const Val& v, const Val& source) {
    return v.ok() && source.ok() && v.value().is(ko::py::Kind::Float) &&
           source.value().is(ko::py::Kind::Float) && v.value().as_float() == 0.0 &&
           source.value().as_float() != 0.0;
}

// The running tracking signal of each period, the first period beyond the
// band, and whether a running sum left the float range on the way; nothing
// when `check` refused, `stopped` holding a failure that stopped the run.
struct RunningSignals {
    std::vector<Val> signals;
    Val first;
    Val stopped;
    bool left_range;

    static std::optional<RunningSignals> of(InputChecks& check, const Val& A, const Val& F,
                                            const Val& band, bool rescaled) {
        const Items a = items(A);
        const Items f = items(F);
        Val running = 0.0;  // plain running sums, one rounding per period
        Val absolute = 0.0;
        RunningSignals run{{}, Val(0), Val(0), false};
        for (std::size_t i = 0; i < a.size(); ++i) {
            const Val t = static_cast<std::int64_t>(i);
            const Val e = a[i] - f[i];
            running = running + e;
            absolute = absolute + abs(e);
            run.left_range = run.left_range || overflowed({&running, &absolute});
            const Val mad = absolute / (t + 1);  // the running MAD of the periods so far
            run.left_range = run.left_range || lost_to_range({&mad});
            // A MAD that underflowed to 0 is no refusal while the values can
            // still be brought near 1.
            if (!rescaled && vanished(mad, absolute)) {
                run.left_range = true;
                return run;
            }
            // Only a MAD that underflowed to 0 under a non-zero running sum.
            const Val defined = 0 < mad;
            if (!defined) return run.stop(defined);
            if (!is_true(defined) &&
                !check.require(eq(running, 0), "the tracking signal is undefined"))
                return std::nullopt;
            const Val in_use = 0 < mad;
            if (!in_use) return run.stop(in_use);
            const Val signal = is_true(in_use) ? running / mad : Val(0.0);
            run.signals.push_back(signal);
            if (is_true(eq(run.first, 0))) {
                const Val out = band < abs(signal);  // a signal at the limit is in control
                if (!out) return run.stop(out);
                if (is_true(out)) run.first = t + 1;
            }
        }
        return run;
    }

    RunningSignals stop(const Val& failure) {
        stopped = failure;
        return std::move(*this);
    }
};

// The error measures of actual values A against forecasts F, in the order the
// outputs are written.
struct ErrorMeasures {
    Val mad, mse;
    std::optional<Val> mape;
    Val mad_positive;
    std::optional<Val> tracking_signal;
    Val rmse, bias, running_sum;

    static ErrorMeasures of(const Val& A, const Val& F) {
        const Items a = items(A);
        const Items f = items(F);
        const Val n = len(A);
        std::vector<Val> e;
        for (std::size_t i = 0; i < a.size(); ++i)
            e.push_back(a[i] - f[i]);
        const Val errors = list_of(e);
        std::vector<Val> absolute;
        for (const Val& ei : e)
            absolute.push_back(abs(ei));
        const Val mad = sum(list_of(std::move(absolute))) / n;
        std::vector<Val> squares;
        for (const Val& ei : e)
            squares.push_back(ei * ei);  // a product, not the power
        const Val mse = sum(list_of(std::move(squares))) / n;

        // No percentage error where an actual value is 0 (or -0.0): nothing is
        // divided by it.
        bool no_zero_actual = true;
        for (const Val& ai : a)
            no_zero_actual = no_zero_actual && is_true(ne(ai, 0));
        std::optional<Val> mape;
        if (no_zero_actual) {
            std::vector<Val> relative;
            for (std::size_t i = 0; i < a.size(); ++i)
                relative.push_back(abs(e[i] / a[i]));
            const Val total = sum(list_of(std::move(relative)));
            const Val percent = 100 * total;
            mape = percent / n;
            // 100 times the sum past the largest double while the mean over
            // the periods is not: the same steps in long double.
            if (total.ok() && overflowed({&percent}) && !overflowed({&total}))
                mape = narrow(100.0L * wide(total) / wide(n));
        }
        // A perfect forecast has no tracking signal.
        std::optional<Val> tracking_signal;
        const Val mad_positive = 0 < mad;
        if (!mad_positive) return {mad, mse, mape, mad_positive, tracking_signal, mad, mad, mad};
        if (is_true(mad_positive)) tracking_signal = sum(errors) / mad;
        const Val rmse = sqrt(mse);
        const Val bias = sum(errors) / n;
        return {mad, mse, mape, mad_positive, tracking_signal, rmse, bias, sum(errors)};
    }

    // Whether a measure that scales with the errors lost digits to the float
    // range: a subnormal, or an MSE of 0 from squares that underflowed.
    [[nodiscard]] bool left_normal_range() const {
        return vanished(mse, mad) || lost_to_range({&mad, &mse, &rmse, &bias, &running_sum});
    }
};

}  // namespace

RuntimeResult ie_forecast_errors(RuntimeValue actual, RuntimeValue forecast) {
    InputChecks check;
    const auto [A, F] = check_actual_forecast(check, actual, forecast);
    if (check.failed()) return check.failure();

    ErrorMeasures m = ErrorMeasures::of(A, F);
    // Errors whose squares or sums fall below the normal range of a double
    // (an MSE of 0 under errors that are not): the same steps on the values
    // brought near 1 by one power of two, each measure scaled back by its
    // power; MAPE and the tracking signal are ratios, the same in any units.
    int k = 0;
    if (m.left_normal_range()) {
        k = std::max(magnitude_exponent(A), magnitude_exponent(F));
        m = ErrorMeasures::of(scaled_down(A, k), scaled_down(F, k));
    }
    if (!m.mad_positive) return m.mad_positive.result();
    return finish({
        {"mad", scaled_up(m.mad, k)},
        {"mse", scaled_up(m.mse, 2 * k)},
        {"rmse", scaled_up(m.rmse, k)},
        {"bias", scaled_up(m.bias, k)},
        {"running_sum_of_errors", scaled_up(m.running_sum, k)},
        {"mape", m.mape},
        {"tracking_signal", m.tracking_signal},
    });
}

RuntimeResult ie_tracking_signal(RuntimeValue actual, RuntimeValue forecast, RuntimeValue limit) {
    InputChecks check;
    const auto [A, F] = check_actual_forecast(check, actual, forecast);
    const Val band = check.positive("limit", limit);
    if (check.failed()) return check.failure();

    std::optional<RunningSignals> run = RunningSignals::of(check, A, F, band, false);
    // A running sum past the float range: the same steps on actual and
    // forecast values brought near 1 by one power of two; the signals, ratios
    // of two sums, are the same in any units.
    if (run && run->left_range) {
        const int k = std::max(magnitude_exponent(A), magnitude_exponent(F));
        run = RunningSignals::of(check, scaled_down(A, k), scaled_down(F, k), band, true);
    }
    if (!run) return check.failure();
    if (!run->stopped.ok()) return run->stopped.result();
    const Val list = list_of(std::move(run->signals));
    return finish({
        {"final_signal", item(list, -1)},
        {"signals", list},
        {"first_out_of_control", run->first},
    });
}

}  // namespace ie::procedures
