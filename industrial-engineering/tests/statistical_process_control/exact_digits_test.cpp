// Every printed digit of Ppk, the tabular CUSUM and the ARL's beta right at
// the inputs people type: measurements near 1e3 .. 1e8 with a limit close to
// their mean, observations close to mu0 + K, narrow limits; against exact
// references of the formulas over the doubles read (rationals, and MPFR for
// the roots and the normal distribution).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "procedures/statistical_process_control/process_capability.h"
#include "procedures/statistical_process_control/time_weighted_charts.h"
#include "py/list_value.h"
#include "support/exact_digits.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;
using ko::py::testing::F;
using ko::py::testing::I;
using testing::digits_right;
using testing::exact;
using testing::float_list;
using testing::list_text;
using testing::Mpfr;
using testing::output;
using testing::output_right;
using testing::typed;
using testing::uniform;
using testing::whole;

// q / (k sqrt(v)) for rationals q and v > 0.
Mpfr over_root(const mpq_class& q, int k, const mpq_class& v) {
    Mpfr root(v, 512);
    mpfr_sqrt(root.get(), root.get(), MPFR_RNDN);
    mpfr_mul_si(root.get(), root.get(), k, MPFR_RNDN);
    Mpfr ratio(q, 512);
    mpfr_div(ratio.get(), ratio.get(), root.get(), MPFR_RNDN);
    return ratio;
}

TEST(PerformanceDigits, MeasurementsFarFromZeroCloseToALimit) {
    std::mt19937_64 rng(6621);
    for (int draw = 0; draw < 120; ++draw) {
        const double centre = typed(std::pow(10.0, 3 + draw % 6) * uniform(rng, 1, 9.99), 7);
        const double spread = std::pow(10.0, uniform(rng, -3, 0));
        const int n = whole(rng, 2, 15);
        std::vector<double> data;
        for (int i = 0; i < n; ++i)
            data.push_back(typed(centre + spread * uniform(rng, -1, 1), 12));
        if (data == std::vector<double>(n, data[0])) data[0] = typed(centre + spread, 12);
        const double usl = typed(centre + spread * std::pow(10.0, uniform(rng, -3, 0.5)), 12);
        const double lsl = typed(centre - 3 * spread, 12);
        mpq_class total = 0;
        for (const double x : data)
            total += exact(x);
        const mpq_class mean = total / n;
        mpq_class squares = 0;
        for (const double x : data)
            squares += (exact(x) - mean) * (exact(x) - mean);
        const mpq_class variance = squares / (n - 1);
        const mpq_class nearer = std::min(mpq_class(exact(usl) - mean), mpq_class(mean - exact(lsl)));
        const RuntimeResult r = ie_process_performance(float_list(data), F(usl), F(lsl));
        SCOPED_TRACE("data " + list_text(data) + " usl " + std::to_string(usl) + " lsl " +
                     std::to_string(lsl));
        ASSERT_TRUE(r) << r.error().message;
        EXPECT_TRUE(output_right(r, "ppk", over_root(nearer, 3, variance)));
        EXPECT_TRUE(output_right(r, "pp", over_root(exact(usl) - exact(lsl), 6, variance)));
        EXPECT_TRUE(output_right(r, "mean", mean));
        Mpfr sd(variance, 512);
        mpfr_sqrt(sd.get(), sd.get(), MPFR_RNDN);
        EXPECT_TRUE(output_right(r, "sd", sd));
    }
}

// Every float of a finished output list against its exact value.
void expect_list(const RuntimeResult& r, const char* name, const std::vector<mpq_class>& want) {
    const RuntimeValue printed = output(r, name);
    ASSERT_TRUE(printed.is(ko::py::Kind::List)) << name;
    const std::vector<RuntimeValue> items = ko::py::list_items(printed);
    ASSERT_EQ(items.size(), want.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(items[i].is(ko::py::Kind::Float) && digits_right(items[i].as_float(), want[i]))
            << name << "[" << i << "] printed " << items[i].as_float() << ", exact "
            << want[i].get_d();
}

TEST(CusumDigits, ObservationsCloseToTheReferenceValue) {
    std::mt19937_64 rng(6622);
    for (int draw = 0; draw < 150; ++draw) {
        // Target and K of a few decimals, observations a few thousandths from
        // mu0 + K: each step cancels most of the digits of x and mu0 + K.
        const double places = std::pow(10.0, whole(rng, 1, 3));
        const double mu0 = std::round(uniform(rng, 0, 100) * places) / places;
        const double k = typed(uniform(rng, 0, 2), whole(rng, 1, 3));
        const double h = typed(uniform(rng, 0.001, 0.1), 2);
        const int n = whole(rng, 1, 15);
        std::vector<double> data;
        for (int i = 0; i < n; ++i)
            data.push_back(typed(mu0 + k + uniform(rng, -0.01, 0.01), whole(rng, 5, 8)));
        mpq_class plus = 0, minus = 0;
        std::vector<mpq_class> pluses, minuses;
        std::int64_t first = 0;
        for (std::size_t j = 0; j < data.size(); ++j) {
            plus = std::max(mpq_class(0), mpq_class(exact(data[j]) - exact(mu0) - exact(k) + plus));
            minus = std::max(mpq_class(0), mpq_class(exact(mu0) - exact(k) - exact(data[j]) + minus));
            pluses.push_back(plus);
            minuses.push_back(minus);
            if (first == 0 && (plus > exact(h) || minus > exact(h)))
                first = static_cast<std::int64_t>(j) + 1;
        }
        const RuntimeResult r = ie_tabular_cusum(float_list(data), F(mu0), F(k), F(h));
        SCOPED_TRACE("data " + list_text(data) + " target " + std::to_string(mu0) + " k " +
                     std::to_string(k) + " h " + std::to_string(h));
        ASSERT_TRUE(r) << r.error().message;
        const RuntimeValue signal = output(r, "first_signal");
        ASSERT_TRUE(signal.is(ko::py::Kind::Int));
        EXPECT_EQ(signal.as_int(), first);
        expect_list(r, "c_plus", pluses);
        expect_list(r, "c_minus", minuses);
        EXPECT_TRUE(output_right(r, "final_c_plus", plus));
        EXPECT_TRUE(output_right(r, "final_c_minus", minus));
    }
}

// P(-L - d < Z < L - d) with d = shift sqrt(n), at enough bits that the
// difference of the two chances keeps hundreds of bits however narrow the
// limits (down to 1e-300).
void exact_beta(Mpfr& beta, double shift, long n, double L) {
    const mpfr_prec_t bits = mpfr_get_prec(beta.get());
    Mpfr d(bits), lower(bits), root2(bits);
    mpfr_set_si(d.get(), n, MPFR_RNDN);
    mpfr_sqrt(d.get(), d.get(), MPFR_RNDN);
    mpfr_mul_d(d.get(), d.get(), shift, MPFR_RNDN);
    mpfr_set_ui(root2.get(), 2, MPFR_RNDN);
    mpfr_sqrt(root2.get(), root2.get(), MPFR_RNDN);
    // Phi(z) = erfc(-z / sqrt 2) / 2 at z = s L - d.
    const auto phi = [&](Mpfr& out, double s) {
        mpfr_set_d(out.get(), s * L, MPFR_RNDN);
        mpfr_sub(out.get(), out.get(), d.get(), MPFR_RNDN);
        mpfr_neg(out.get(), out.get(), MPFR_RNDN);
        mpfr_div(out.get(), out.get(), root2.get(), MPFR_RNDN);
        mpfr_erfc(out.get(), out.get(), MPFR_RNDN);
        mpfr_div_ui(out.get(), out.get(), 2, MPFR_RNDN);
    };
    phi(beta, 1.0);
    phi(lower, -1.0);
    mpfr_sub(beta.get(), beta.get(), lower.get(), MPFR_RNDN);
}

TEST(ArlDigits, BetaOfNarrowAndOrdinaryLimits) {
    std::mt19937_64 rng(6623);
    for (int draw = 0; draw < 60; ++draw) {
        // Limits from 1e-12 sigma up to 6 sigma, and the narrowest of all.
        const double L = draw == 0   ? 1e-300
                         : draw % 2 ? typed(std::pow(10.0, uniform(rng, -12, 0.77)), 3)
                                    : typed(uniform(rng, 1, 6), 2);
        const double shift = typed(uniform(rng, 0, 3), 2);
        const long n = whole(rng, 1, 30);
        Mpfr beta(draw == 0 ? 2400 : 512);
        exact_beta(beta, shift, n, L);
        const RuntimeResult r = ie_arl_shewhart(F(shift), I(n), F(L));
        SCOPED_TRACE("shift " + std::to_string(shift) + " n " + std::to_string(n) + " L " +
                     ko::py::testing::describe(F(L)));
        ASSERT_TRUE(r) << r.error().message;
        EXPECT_TRUE(output_right(r, "beta", beta));
        Mpfr detection(512);
        mpfr_ui_sub(detection.get(), 1, beta.get(), MPFR_RNDN);
        EXPECT_TRUE(output_right(r, "detection_probability", detection));
        mpfr_ui_div(detection.get(), 1, detection.get(), MPFR_RNDN);
        EXPECT_TRUE(output_right(r, "arl", detection));
    }
}

}  // namespace
}  // namespace ie::procedures
