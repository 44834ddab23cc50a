#include "procedures/forecasting/forecast_errors.h"

#include <gmpxx.h>

#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "procedures/exact_sums.h"
#include "procedures/limit_comparison.h"
#include "procedures/result_finishing.h"
#include "procedures/typed_decimal.h"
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

// The running sums of the errors as typed, taken only as far as the band
// asks: a signal whose magnitude equals the limit is in control.
class TypedErrors {
public:
    TypedErrors(const Items& a, const Items& f) {
        std::vector<double> values;
        for (const Val& x : a)
            values.push_back(x.value().as_float());
        for (const Val& x : f)
            values.push_back(x.value().as_float());
        values_ = TypedUnits::of(values);
        periods_ = a.size();
    }

    // Whether the signal of period i (from 0) lies beyond the band:
    // |running| (i + 1) against band x absolute.
    std::strong_ordering beyond(std::size_t i, const Val& band) {
        for (; done_ <= i; ++done_) {
            const mpz_class e = values_.units[done_] - values_.units[periods_ + done_];
            running_ += e;
            absolute_ += abs(e);
        }
        const mpq_class lhs = values_.exact(abs(running_)) * static_cast<unsigned long>(i + 1);
        return cmp(lhs, typed(band.value().as_float()) * values_.exact(absolute_)) <=> 0;
    }

private:
    TypedUnits values_;
    std::size_t periods_ = 0;
    std::size_t done_ = 0;
    mpz_class running_;
    mpz_class absolute_;
};

// The running tracking signal of each period, the first period beyond the
// band, and whether a running sum left the float range on the way; nothing
// when `check` refused, `stopped` holding a failure that stopped the run.
struct RunningSignals {
    std::vector<Val> signals;
    Val first;
    Val stopped;
    bool left_range;

    static std::optional<RunningSignals> of(InputChecks& check, const Val& A, const Val& F,
                                            const Val& band) {
        const Items a = items(A);
        const Items f = items(F);
        Val running = 0.0;  // plain running sums, one rounding per period
        Val absolute = 0.0;
        double magnitude = 0.0;
        std::optional<TypedErrors> typed;
        RunningSignals run{{}, Val(0), Val(0), false};
        for (std::size_t i = 0; i < a.size(); ++i) {
            const Val t = static_cast<std::int64_t>(i);
            const Val e = a[i] - f[i];
            running = running + e;
            absolute = absolute + abs(e);
            run.left_range = run.left_range || overflowed({&running, &absolute});
            const Val mad = absolute / (t + 1);  // the running MAD of the periods so far
            run.left_range = run.left_range || lost_to_range({&mad});
            // A MAD that underflowed to 0 is no refusal: the exact road
            // takes it.
            if (vanished(mad, absolute)) {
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
                const Val out = band < abs(signal);
                if (!out) return run.stop(out);
                // The verdict is that of the errors as typed: a signal at the
                // limit is in control.
                magnitude += std::fabs(a[i].value().as_float()) + std::fabs(f[i].value().as_float());
                if (is_true(in_use) && beyond_band(running, absolute, i, band, magnitude, [&] {
                        if (!typed) typed.emplace(a, f);
                        return typed->beyond(i, band);
                    }))
                    run.first = t + 1;
            }
        }
        return run;
    }

    // Whether |running| / (absolute / (i + 1)) lies above the band, compared
    // as |running| (i + 1) against band x absolute: by the floats where their
    // roundings cannot reach the difference (what they add up, `magnitude`,
    // bounds them), otherwise on the errors as typed.
    template <class Exactly>
    static bool beyond_band(const Val& running, const Val& absolute, std::size_t i,
                            const Val& band, double magnitude, Exactly&& exactly) {
        const double periods = static_cast<double>(i + 1);
        const double limit = band.value().as_float();
        const double difference =
            std::fabs(running.value().as_float()) * periods - limit * absolute.value().as_float();
        const double error = rounding_error(3 * periods + 4, magnitude * (periods + limit));
        return against_limit({difference, error}, exactly) > 0;
    }

    RunningSignals stop(const Val& failure) {
        stopped = failure;
        return std::move(*this);
    }
};

// The errors A - F exactly, as integers in one unit 2^exponent.
ExactValues exact_errors(const FloatList& a, const FloatList& f) {
    std::vector<double> both(a.values().begin(), a.values().end());
    both.insert(both.end(), f.values().begin(), f.values().end());
    ExactValues values = ExactValues::of(both);
    ExactValues errors;
    errors.exponent = values.exponent;
    for (std::size_t i = 0; i < a.size(); ++i)
        errors.units.push_back(values.units[i] - values.units[a.size() + i]);
    return errors;
}

// The running signals taken again exactly, for errors whose running sums
// left the normal range of a double: errors that span it (one at the largest
// double beside ones near 1e-303) leave no power of two that brings them all
// near 1 at once, and sums of them cancel. Each signal, the ratio of the
// running sum to the running MAD of the doubles read, is rounded once; the
// band is judged on the errors as typed, which below the normal range lie up
// to half a subnormal step off their doubles.
std::optional<RunningSignals> exact_signals(InputChecks& check, const Items& A, const Items& F,
                                            const FloatList& a, const FloatList& f,
                                            const Val& band) {
    const ExactValues errors = exact_errors(a, f);
    TypedErrors typed(A, F);
    mpz_class running = 0;
    mpz_class absolute = 0;
    RunningSignals run{{}, Val(0), Val(0), false};
    for (std::size_t i = 0; i < a.size(); ++i) {
        running += errors.units[i];
        absolute += abs(errors.units[i]);
        if (absolute == 0 && !check.require(ko::py::bool_value(running == 0),
                                            "the tracking signal is undefined"))
            return std::nullopt;
        // running / (absolute / (i + 1)): the unit cancels.
        const mpq_class signal =
            absolute == 0 ? mpq_class(0)
                          : ratio(running * static_cast<unsigned long>(i + 1), absolute);
        run.signals.push_back(rounded(signal));
        if (is_true(eq(run.first, 0)) && typed.beyond(i, band) > 0)
            run.first = static_cast<std::int64_t>(i + 1);
    }
    return run;
}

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

    // The measures taken again exactly, for errors whose squares or sums
    // left the normal range of a double: errors that span it leave no power
    // of two that brings them all near 1 at once, and their sums cancel. Each
    // measure is rounded once; MAPE, a sum of positive ratios, in long double.
    static ErrorMeasures exactly(const FloatList& a, const FloatList& f) {
        const ExactValues errors = exact_errors(a, f);
        const auto n = static_cast<unsigned long>(a.size());
        mpz_class absolute = 0;
        mpz_class squares = 0;
        mpz_class total = 0;
        long double relative = 0.0L;
        bool no_zero_actual = true;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const mpz_class& e = errors.units[i];
            absolute += abs(e);
            squares += e * e;
            total += e;
            no_zero_actual = no_zero_actual && a[i] != 0.0;
            if (a[i] != 0.0)
                relative += std::fabs((static_cast<long double>(a[i]) - f[i]) / a[i]);
        }
        const int unit = errors.exponent;
        const mpq_class mad = times_power_of_two(ratio(absolute, n), unit);
        const mpq_class mse = times_power_of_two(ratio(squares, n), 2 * unit);
        std::optional<Val> mape;
        if (no_zero_actual) mape = narrow(100.0L * relative / static_cast<long double>(n));
        std::optional<Val> tracking_signal;
        if (absolute != 0) tracking_signal = rounded(ratio(total * n, absolute));
        return {rounded(mad),
                rounded(mse),
                mape,
                Val(ko::py::bool_value(absolute != 0)),
                tracking_signal,
                rounded_sqrt(mse),
                rounded(times_power_of_two(ratio(total, n), unit)),
                rounded(times_power_of_two(mpq_class(total), unit))};
    }
};

}  // namespace

RuntimeResult ie_forecast_errors(RuntimeValue actual, RuntimeValue forecast) {
    InputChecks check;
    const auto [A, F] = check_actual_forecast(check, actual, forecast);
    if (check.failed()) return check.failure();

    ErrorMeasures m = ErrorMeasures::of(A, F);
    // Errors whose squares or sums leave the normal range of a double (an
    // MSE of 0 under errors that are not, a sum past the largest double):
    // every measure again, exactly.
    if (m.left_normal_range()) {
        const std::optional<FloatList> a = FloatList::read(A);
        const std::optional<FloatList> f = FloatList::read(F);
        if (a && f) m = ErrorMeasures::exactly(*a, *f);
    }
    if (!m.mad_positive) return m.mad_positive.result();
    return finish({
        {"mad", m.mad},
        {"mse", m.mse},
        {"rmse", m.rmse},
        {"bias", m.bias},
        {"running_sum_of_errors", m.running_sum},
        {"mape", m.mape},
        {"tracking_signal", m.tracking_signal},
    });
}

RuntimeResult ie_tracking_signal(RuntimeValue actual, RuntimeValue forecast, RuntimeValue limit) {
    InputChecks check;
    const auto [A, F] = check_actual_forecast(check, actual, forecast);
    const Val band = check.positive("limit", limit);
    if (check.failed()) return check.failure();

    std::optional<RunningSignals> run = RunningSignals::of(check, A, F, band);
    // A running sum or MAD that left the normal range: the signals again,
    // exactly.
    if (run && run->left_range) {
        const std::optional<FloatList> a = FloatList::read(A);
        const std::optional<FloatList> f = FloatList::read(F);
        if (a && f) run = exact_signals(check, items(A), items(F), *a, *f, band);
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
