// The learning rate estimated from units close together (consecutive units
// from 1000 to 1e6): the logarithms of their ratios are small beside the
// rounding of the ratios themselves, and of each unit's own logarithm. The
// references are taken in MPFR from the doubles read.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;
using procedures::testing::digits_right;
using procedures::testing::Mpfr;
using procedures::testing::typed;

constexpr mpfr_prec_t BITS = 512;

Mpfr ln(double x) {
    Mpfr v(exact(x), BITS);
    mpfr_log(v.get(), v.get(), MPFR_RNDN);
    return v;
}

// 2^b and t / n^b.
Mpfr rate_of(const Mpfr& b) {
    Mpfr r(BITS);
    mpfr_exp2(r.get(), b.get(), MPFR_RNDN);
    return r;
}

Mpfr first_unit_time(double t, double n, const Mpfr& b) {
    Mpfr power(exact(n), BITS);
    mpfr_pow(power.get(), power.get(), b.get(), MPFR_RNDN);
    Mpfr first(exact(t), BITS);
    mpfr_div(first.get(), first.get(), power.get(), MPFR_RNDN);
    return first;
}

// A time on the curve T1 n^b, typed with `digits` significant digits.
double on_curve(double T1, double rate, double n, int digits) {
    return typed(T1 * std::pow(n, std::log2(rate)), digits);
}

// Every output of the two-point estimate against b = ln(t2/t1) / ln(n2/n1).
void expect_two_point(double n1, double t1, double n2, double t2) {
    SCOPED_TRACE("unit1, time1, unit2, time2 " + text_of({n1, t1, n2, t2}));
    const Answer answer =
        compute("ie_learning_rate_from_two_units", {{"unit1", GivenValue::real(n1)},
                                                    {"time1", GivenValue::real(t1)},
                                                    {"unit2", GivenValue::real(n2)},
                                                    {"time2", GivenValue::real(t2)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    Mpfr b(BITS), d(BITS);
    mpfr_set_q(b.get(), mpq_class(exact(t2) / exact(t1)).get_mpq_t(), MPFR_RNDN);
    mpfr_log(b.get(), b.get(), MPFR_RNDN);
    mpfr_set_q(d.get(), mpq_class(exact(n2) / exact(n1)).get_mpq_t(), MPFR_RNDN);
    mpfr_log(d.get(), d.get(), MPFR_RNDN);
    mpfr_div(b.get(), b.get(), d.get(), MPFR_RNDN);
    EXPECT_TRUE(digits_right(answer.number("exponent"), b)) << answer.number("exponent");
    EXPECT_TRUE(digits_right(answer.number("learning_rate"), rate_of(b)))
        << answer.number("learning_rate");
    EXPECT_TRUE(digits_right(answer.number("first_unit_time"), first_unit_time(t1, n1, b)))
        << answer.number("first_unit_time");
}

TEST(ConsecutiveUnitsDigits, TwoUnitsCloseTogether) {
    std::mt19937_64 rng(7821);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 400; ++i) {
        const double n1 = std::round(std::pow(10.0, 1 + 5 * unit(rng)));
        const double n2 = n1 + 1 + static_cast<double>(rng() % (i % 2 ? 1 : 20));
        const double T1 = typed(10 + 5000 * unit(rng), 4);
        const double rate = typed(0.7 + 0.28 * unit(rng), 3);
        const double t1 = on_curve(T1, rate, n1, 6 + static_cast<int>(rng() % 4));
        const double t2 = on_curve(T1, rate, n2, 6 + static_cast<int>(rng() % 4));
        if (t1 == t2) continue;
        expect_two_point(n1, t1, n2, t2);
    }
}

// Times a few units of their last typed digit apart: the answer moves by
// several units of its 12th digit with the last bits of each time, so it is
// judged on the doubles read, not on the decimals typed.
TEST(ConsecutiveUnitsDigits, TimesAFewTypedUnitsApart) {
    struct Pair {
        double n1, t1, n2, t2;
    };
    const Pair pairs[] = {
        {1000001, 916.074007, 1000000, 916.074478}, {100000, 384.4285, 100002, 384.42793},
        {10001, 187.887717, 10000, 187.889107},     {10002, 566.6927, 10000, 566.7011},
        {100001, 476.80086, 100000, 476.80331},     {10000, 205.5536, 10001, 205.5521},
        {10001, 203.298, 10000, 203.2995},          {1001, 527.72, 1000, 527.76},
        {1002, 218.49924, 1000, 218.53155},         {10000, 34.36, 10001, 34.35},
    };
    for (const Pair& p : pairs)
        expect_two_point(p.n1, p.t1, p.n2, p.t2);
}

// Every output of the fit against the least-squares line of ln t on ln n.
void expect_fit(const std::vector<double>& units, const std::vector<double>& times) {
    const int k = static_cast<int>(units.size());
    SCOPED_TRACE("units " + text_of(units) + " times " + text_of(times));
    const Answer answer =
        compute("ie_learning_curve_fit", {{"units", numbers(units)}, {"times", numbers(times)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    // The least-squares line of ln t on ln n, about the means.
    std::vector<Mpfr> x, y;
    Mpfr x_bar(BITS), y_bar(BITS);
    for (int j = 0; j < k; ++j) {
        x.push_back(ln(units[j]));
        y.push_back(ln(times[j]));
        mpfr_add(x_bar.get(), x_bar.get(), x.back().get(), MPFR_RNDN);
        mpfr_add(y_bar.get(), y_bar.get(), y.back().get(), MPFR_RNDN);
    }
    mpfr_div_ui(x_bar.get(), x_bar.get(), k, MPFR_RNDN);
    mpfr_div_ui(y_bar.get(), y_bar.get(), k, MPFR_RNDN);
    Mpfr s_xx(BITS), s_xy(BITS), s_yy(BITS), dx(BITS), dy(BITS), term(BITS);
    for (int j = 0; j < k; ++j) {
        mpfr_sub(dx.get(), x[j].get(), x_bar.get(), MPFR_RNDN);
        mpfr_sub(dy.get(), y[j].get(), y_bar.get(), MPFR_RNDN);
        mpfr_fma(s_xx.get(), dx.get(), dx.get(), s_xx.get(), MPFR_RNDN);
        mpfr_fma(s_xy.get(), dx.get(), dy.get(), s_xy.get(), MPFR_RNDN);
        mpfr_fma(s_yy.get(), dy.get(), dy.get(), s_yy.get(), MPFR_RNDN);
    }
    Mpfr b(BITS);
    mpfr_div(b.get(), s_xy.get(), s_xx.get(), MPFR_RNDN);
    Mpfr intercept(BITS);
    mpfr_mul(intercept.get(), b.get(), x_bar.get(), MPFR_RNDN);
    mpfr_sub(intercept.get(), y_bar.get(), intercept.get(), MPFR_RNDN);
    mpfr_exp(intercept.get(), intercept.get(), MPFR_RNDN);
    Mpfr r_squared(BITS);
    mpfr_sqr(r_squared.get(), s_xy.get(), MPFR_RNDN);
    mpfr_div(r_squared.get(), r_squared.get(), s_xx.get(), MPFR_RNDN);
    mpfr_div(r_squared.get(), r_squared.get(), s_yy.get(), MPFR_RNDN);
    EXPECT_TRUE(digits_right(answer.number("exponent"), b)) << answer.number("exponent");
    EXPECT_TRUE(digits_right(answer.number("learning_rate"), rate_of(b)));
    EXPECT_TRUE(digits_right(answer.number("first_unit_time"), intercept))
        << answer.number("first_unit_time");
    EXPECT_TRUE(digits_right(answer.number("r_squared"), r_squared)) << answer.number("r_squared");
}

TEST(ConsecutiveUnitsDigits, FitsOfConsecutiveUnits) {
    std::mt19937_64 rng(7822);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200; ++i) {
        const int k = 3 + static_cast<int>(rng() % 6);
        const double start = std::round(std::pow(10.0, 3 + 3 * unit(rng)));
        const double T1 = typed(10 + 5000 * unit(rng), 4);
        const double rate = typed(0.7 + 0.28 * unit(rng), 3);
        std::vector<double> units, times;
        for (int j = 0; j < k; ++j) {
            units.push_back(start + j);
            times.push_back(on_curve(T1, rate, units.back(), 7 + static_cast<int>(rng() % 4)));
        }
        expect_fit(units, times);
    }
}

// Times a few units of their last typed digit apart, judged on the doubles read.
TEST(ConsecutiveUnitsDigits, FitsOfTimesAFewTypedUnitsApart) {
    expect_fit({1000, 1001}, {659.98, 659.93});
    expect_fit({100000, 100001}, {338.00002, 337.99977});
    expect_fit({100000, 100001}, {20.00001, 19.99998});
    expect_fit({1000, 1001}, {692.0002, 691.9486});
}

TEST(ConsecutiveUnitsDigits, TheReportedPair) {
    const Answer answer =
        compute("ie_learning_rate_from_two_units", {{"unit1", GivenValue::real(100000)},
                                                    {"time1", GivenValue::real(579.1)},
                                                    {"unit2", GivenValue::real(100001)},
                                                    {"time2", GivenValue::real(579.099571)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_EQ(ko::num::shortest_text(answer.number("exponent")), "-0.0740808675451");
    EXPECT_EQ(ko::num::shortest_text(answer.number("first_unit_time")), "1358.80739783");
}

}  // namespace
}  // namespace ie::testing
