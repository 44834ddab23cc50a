// Forecasting at the limits of the doubles: regressions and trends with a
// pair at the largest double beside ordinary points, and error measures and
// tracking signals of errors near 1e-303 beside values near 1e308. An output
// whose exact value is past the largest double refuses the answer; otherwise
// every output in the normal range prints its digits. References are exact
// rationals of the formulas over the doubles read.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/exact_answers.h"
#include "support/exact_line.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;
using procedures::testing::ExactLine;
using procedures::testing::Mpfr;

// An output's exact value: a rational, or a root taken in MPFR.
struct Truth {
    // The key under which the answer reports this output; it is also used in failure messages.
    std::string name;
    // When root is set this holds the number under the root, because the root itself is generally
    // not rational.
    mpq_class value;
    bool root = false;  // the output is sqrt(value)
};

// Below DBL_MIN a double has fewer significant bits, so full digits cannot be demanded there. Zero
// is exact and stays in the comparison.
bool normal_or_zero(const mpq_class& q) {
    return q == 0 || abs(q) >= exact(DBL_MIN);
}

// The output's exact value, to 2200 bits (rationals of doubles keep theirs).
Mpfr value_of(const Truth& t) {
    // Finite doubles reach from 2^-1074 to below 2^1024, a span of 2098 bits, so 2200 bits hold
    // even the sum of a huge and a tiny one.
    Mpfr v(t.value, 2200);
    if (t.root) mpfr_sqrt(v.get(), v.get(), MPFR_RNDN);
    return v;
}

// Refused when some output is past the largest double (from half a unit
// above it), else every output in the normal range right.
void expect_outputs(const Answer& answer, const std::vector<Truth>& truths) {
    // Builds 2^1024 - 2^970, the midpoint between DBL_MAX and the next power of two. Rounding to
    // nearest goes to infinity from there on, hence the >= below. The value needs only 54 bits, so
    // 64 hold it exactly.
    Mpfr limit(64);
    mpfr_set_ui_2exp(limit.get(), 1, 1024, MPFR_RNDN);
    Mpfr half_unit(64);
    mpfr_set_ui_2exp(half_unit.get(), 1, 970, MPFR_RNDN);
    mpfr_sub(limit.get(), limit.get(), half_unit.get(), MPFR_RNDN);
    // All outputs are scanned before any digit is compared, since one output out of range refuses
    // the whole answer, whatever its place in the list.
    for (const Truth& t : truths) {
        const Mpfr v = value_of(t);
        if (mpfr_cmpabs(v.get(), limit.get()) >= 0) {
            EXPECT_FALSE(answer.solved()) << t.name << " is past the largest double";
            return;
        }
    }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    for (const Truth& t : truths) {
        const Mpfr v = value_of(t);
        const double printed = answer.number(t.name);
        // An exact zero must be printed correctly, while a nonzero value below DBL_MIN is passed
        // over.
        if (mpfr_zero_p(v.get()) || mpfr_cmpabs(v.get(), Mpfr(exact(DBL_MIN), 64).get()) >= 0) {
            EXPECT_TRUE(procedures::testing::digits_right(printed, v))
                << t.name << ": printed " << printed << ", exact about " << v.to_double();
        }
    }
}

void expect_regression(const std::vector<double>& xs, const std::vector<double>& ys, double x_new) {
    SCOPED_TRACE("x " + text_of(xs) + ", y " + text_of(ys) + ", x_new " + text_of({x_new}));
    const Answer answer = compute("ie_regression_forecast", {{"x", numbers(xs)},
                                                             {"y", numbers(ys)},
                                                             {"x_new", GivenValue::real(x_new)}});
    const ExactLine line(xs, ys);
    // The standard error goes in as SSE / (n - 2) with the root flag. The caller must supply at
    // least three pairs, or this divisor is not positive.
    expect_outputs(answer, {{"intercept", line.a},
                            {"slope", line.b},
                            {"r_squared", line.r_squared},
                            {"standard_error", line.sse / (xs.size() - 2), true},
                            {"forecast", line.a + line.b * exact(x_new)}});
    // r is checked apart because ExactLine gives it as an Mpfr, not a rational. It lies within -1
    // and 1, so it can never be the cause of a refusal.
    if (answer.solved()) {
        EXPECT_TRUE(procedures::testing::digits_right(answer.number("r"), line.r()))
            << "r: printed " << answer.number("r");
    }
}

void expect_trend(const std::vector<double>& ys, std::int64_t horizon) {
    SCOPED_TRACE("data " + text_of(ys) + ", horizon " + std::to_string(horizon));
    const Answer answer = compute("ie_linear_trend_forecast",
                                  {{"data", numbers(ys)}, {"horizon", GivenValue::integer(horizon)}});
    // Rebuilds the periods 1 to n as the x values, which lets the regression reference serve the
    // trend too, and finds the largest magnitude for the slope threshold.
    std::vector<double> ts;
    double largest = 0;
    for (std::size_t i = 0; i < ys.size(); ++i)
        ts.push_back(static_cast<double>(i + 1)), largest = std::fmax(largest, std::fabs(ys[i]));
    // Not const, because a slope under the threshold is replaced by 0 and the intercept by the
    // mean of y. Both must change together, or the reference line would miss the level of the
    // data.
    ExactLine line(ts, ys);
    // A slope within 1e-12 of the data's magnitude is no slope.
    if (abs(line.b) <= exact(1e-12 * largest)) line.b = 0, line.a = line.y_bar;
    expect_outputs(answer,
                   {{"intercept", line.a},
                    {"slope", line.b},
                    {"forecast", line.a + line.b * static_cast<long>(ys.size() + horizon)}});
}

// A value at or near the largest double, ordinary, or near 1e-300.
double extreme(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double sign = rng() % 2 ? 1.0 : -1.0;
    // Two draws in five are ordinary amounts up to 1000 with two decimals, one is DBL_MAX itself,
    // one is 0.3 to 1 times DBL_MAX, and one is between 1e-300 and 2e-300.
    switch (rng() % 5) {
        case 0: return sign * DBL_MAX;
        case 1: return sign * (0.3 + 0.7 * unit(rng)) * DBL_MAX;
        case 2: return sign * (1 + unit(rng)) * 1e-300;
        default: return sign * std::round(unit(rng) * 100000) / 100;
    }
}

TEST(LimitsDigits, RegressionWithAPairAtTheLargestDouble) {
    expect_regression({DBL_MAX, 70.2, 7.6}, {DBL_MAX, 383.76, 227.76}, 33.9);
    // The fixed seed gives the same generator sequence on each run. Adding or removing a draw
    // shifts all later cases.
    std::mt19937_64 rng(30817);
    for (int draw = 0; draw < 300; ++draw) {
        const int n = 3 + static_cast<int>(rng() % 6);
        std::vector<double> xs, ys;
        for (int i = 0; i < n; ++i)
            xs.push_back(extreme(rng)), ys.push_back(extreme(rng));
        // Every second draw forces a pair at the limit, with y of either sign, so the title case
        // is met often rather than by chance.
        if (draw % 2 == 0) xs[0] = DBL_MAX, ys[0] = rng() % 2 ? DBL_MAX : -DBL_MAX;
        // A constant x or y is refused by the regression and has no reference line, so such draws
        // are skipped.
        bool x_vary = false, y_vary = false;
        for (int i = 1; i < n; ++i)
            x_vary = x_vary || xs[i] != xs[0], y_vary = y_vary || ys[i] != ys[0];
        if (!x_vary || !y_vary) continue;
        expect_regression(xs, ys, extreme(rng));
    }
}

TEST(LimitsDigits, TrendWithAValueAtTheLargestDouble) {
    expect_trend({DBL_MAX, DBL_MAX, 7.6}, 1);
    std::mt19937_64 rng(30818);
    for (int draw = 0; draw < 300; ++draw) {
        // Two to seven observations. No test for variation is needed, as a constant series is a
        // valid trend with slope 0.
        const int n = 2 + static_cast<int>(rng() % 6);
        std::vector<double> ys;
        for (int i = 0; i < n; ++i)
            ys.push_back(extreme(rng));
        expect_trend(ys, 1 + static_cast<std::int64_t>(rng() % 5));
    }
}

// Errors near 1e-303 beside values near the largest double.
std::vector<double> near(std::mt19937_64& rng, const std::vector<double>& actual) {
    std::vector<double> forecast;
    for (const double a : actual) {
        const unsigned roll = rng() % 4;
        // Between 1e-306 and 1e-303. Added to a value near 1e-300 it changes the last digits;
        // added to an ordinary or huge value it rounds away and leaves the error 0.
        const double tiny = (1 + static_cast<double>(rng() % 1000)) * 1e-306;
        // One forecast in four equals the actual, two are nudged up or down, and one is drawn
        // independently, which can make the error itself exceed the largest double.
        forecast.push_back(roll == 0 ? a : roll == 1 ? a + tiny : roll == 2 ? a - tiny : extreme(rng));
    }
    return forecast;
}

void expect_error_measures(const std::vector<double>& A, const std::vector<double>& F) {
    SCOPED_TRACE("actual " + text_of(A) + ", forecast " + text_of(F));
    const Answer answer = compute("ie_forecast_errors", {{"actual", numbers(A)}, {"forecast", numbers(F)}});
    const std::size_t n = A.size();
    mpq_class absolute = 0, squares = 0, total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The difference is taken between rationals, so it neither rounds nor overflows, even for
        // DBL_MAX against -DBL_MAX.
        const mpq_class e = exact(A[i]) - exact(F[i]);
        absolute += abs(e), squares += e * e, total += e;
    }
    if (absolute == 0) return;  // a perfect forecast: no tracking signal, refused or not
    // The tracking signal total / (absolute / n) is written as total * n / absolute. Errors beyond
    // about 1.3e154 push mse past the range, and then the whole answer must be refused.
    expect_outputs(answer, {{"mad", absolute / n},
                            {"mse", squares / n},
                            {"rmse", squares / n, true},
                            {"bias", total / n},
                            {"running_sum_of_errors", total},
                            {"tracking_signal", total * n / absolute}});
}

void expect_signals(const std::vector<double>& A, const std::vector<double>& F) {
    SCOPED_TRACE("actual " + text_of(A) + ", forecast " + text_of(F));
    const double limit = 4;
    const Answer answer = compute("ie_tracking_signal", {{"actual", numbers(A)},
                                                         {"forecast", numbers(F)},
                                                         {"limit", GivenValue::real(limit)}});
    mpq_class running = 0, absolute = 0;
    std::vector<mpq_class> signals;
    std::int64_t first = 0;
    for (std::size_t i = 0; i < A.size(); ++i) {
        const mpq_class e = exact(A[i]) - exact(F[i]);
        running += e, absolute += abs(e);
        if (absolute == 0 && running != 0) return;
        // While no error has occurred the ratio would be 0 / 0, and the signal is taken as 0.
        signals.push_back(absolute == 0 ? mpq_class(0) : running * static_cast<long>(i + 1) / absolute);
        // Records the first period, counted from 1, whose signal is strictly beyond the limit; 0
        // means none was. A signal cannot exceed its period number, so a limit of 4 needs at least
        // five periods.
        if (first == 0 && abs(signals.back()) > limit) first = static_cast<std::int64_t>(i + 1);
    }
    // Unlike the error measures, this answer may not be refused: |running| never exceeds absolute,
    // so each signal stays within the number of periods, however large the errors.
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_EQ(answer.number("first_out_of_control"), static_cast<double>(first));
    const std::vector<double> printed = answer.list("signals");
    // Has to stop the check on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(printed.size(), signals.size());
    for (std::size_t i = 0; i < signals.size(); ++i)
        if (normal_or_zero(signals[i])) {
            EXPECT_TRUE(every_digit_right(printed[i], signals[i]))
                << digits_note("signals", printed[i], signals[i]);
        }
}

TEST(LimitsDigits, ErrorMeasuresAndSignalsOfTinyErrorsBesideHugeValues) {
    // Only the first pair differs, by -1e-303. So mad is about 3.3e-304 and the tracking signal
    // -3, while mse, near 3e-607, is below the normal range and goes unjudged.
    expect_error_measures({3.4067774107741554e-301, 7.21620171015879e+299, -5.3e-303},
                          {3.4167774107741555e-301, 7.21620171015879e+299, -5.3e-303});
    std::mt19937_64 rng(30819);
    for (int draw = 0; draw < 400; ++draw) {
        const int n = 1 + static_cast<int>(rng() % 6);
        std::vector<double> A;
        for (int i = 0; i < n; ++i)
            A.push_back(extreme(rng));
        const std::vector<double> F = near(rng, A);
        // Odd draws go to the error measures and even ones to the signals, so both tools see 200
        // of the 400 cases.
        if (draw % 2) expect_error_measures(A, F);
        else expect_signals(A, F);
    }
}

}  // namespace
}  // namespace ie::testing
