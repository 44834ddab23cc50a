// Inventory outputs against their exact values where the double formulas
// cancel: the production rate a hair above demand, and the newsvendor's price
// a hair above its cost (uniform, discrete and normal demand). Each request goes through the engine (both runs and
// their check); references are GMP rationals, or MPFR where a square root or
// the normal distribution enters.
#include <gtest/gtest.h>

#include <algorithm>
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

// Working precision of the MPFR references. 512 bits are about 154 decimal digits, and subtracting
// two values a relative 10^-12 apart costs about 40 bits, so the reference keeps far more digits
// than the 53-bit doubles it judges.
constexpr mpfr_prec_t BITS = 512;

// Serves the EPQ and normal tests, whose references hold a root or the normal distribution and so
// are rounded MPFR values. The uniform and discrete tests have exact rationals and call
// every_digit_right instead.
bool right(const Answer& answer, const char* name, const Mpfr& truth) {
    return digits_right(answer.number(name), truth);
}

// The exact value is rounded to a double for the message only; the comparison itself uses the full
// precision.
std::string note(const Answer& answer, const char* name, const Mpfr& truth) {
    return std::string(name) + ": printed " + ko::num::shortest_text(answer.number(name)) +
           ", exact about " + ko::num::shortest_text(truth.to_double());
}

// A value a relative 10^-k (times a typed factor of 1 to 10) above x, typed with
// the digits that keeps: 48827.0001 beside 48827.
double just_above(std::mt19937_64& rng, double x, int k) {
    // The factor is drawn first and kept to 3 digits, so the product needs few digits beyond those
    // of x. With x = 50, k = 3 and a factor of 2.5 the result is 50 * 1.0025 = 50.125. One number
    // is drawn from rng per call, which moves every later draw in the caller.
    const double step = typed(std::uniform_real_distribution<double>(1.0, 10.0)(rng), 3);
    return typed(x * (1 + step * std::pow(10.0, -k)), k + 6);
}

// The fixed seed makes a failing case come back on the next run. The cases depend on the order of
// the draws, so a draw added or moved changes the inputs of the rest of the loop.
TEST(NearCostDigits, EpqWithTheProductionRateNearDemand) {
    std::mt19937_64 rng(71);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 240; ++i) {
        // Runs through 3 to 12, so each distance from 10^-3 to 10^-12 gets 24 of the 240 cases.
        const int k = 3 + i % 10;
        const double D = typed(1 + unit(rng) * 99999, 5), P = just_above(rng, D, k);
        const double S = typed(1 + unit(rng) * 500, 3), H = typed(0.1 + unit(rng) * 20, 3);
        SCOPED_TRACE("D, P, S, H " + text_of({D, P, S, H}));
        const Answer answer = compute("ie_epq", {{"demand", GivenValue::real(D)},
                                                 {"production_rate", GivenValue::real(P)},
                                                 {"order_cost", GivenValue::real(S)},
                                                 {"holding_cost", GivenValue::real(H)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        // The share of production that goes into stock, (P - D) / P, is where doubles cancel. Here
        // the typed doubles are subtracted as rationals, without rounding. It must not be 0, since
        // Q divides by it; P lies at least about 10^-12 relative above D, far wider than the
        // spacing of doubles.
        const mpq_class y = (exact(P) - exact(D)) / exact(P);
        Mpfr Q(2 * exact(D) * exact(S) / (exact(H) * y), BITS);
        mpfr_sqrt(Q.get(), Q.get(), MPFR_RNDN);
        // At the optimal Q the order cost D S / Q equals the holding cost H y Q / 2, so their sum
        // is the single root sqrt(2 D S H y). Taking it from the inputs keeps it independent of
        // the rounded Q.
        Mpfr total(2 * exact(D) * exact(S) * exact(H) * y, BITS);
        mpfr_sqrt(total.get(), total.get(), MPFR_RNDN);
        // Four of the outputs are Q times a rational, so the factor stays exact until this one
        // multiplication. The runs per year, D / Q, need a division and are formed apart.
        const auto times = [&](const mpq_class& factor) {
            Mpfr out(factor, BITS);
            mpfr_mul(out.get(), out.get(), Q.get(), MPFR_RNDN);
            return out;
        };
        Mpfr runs(exact(D), BITS);
        mpfr_div(runs.get(), runs.get(), Q.get(), MPFR_RNDN);
        // The last two entries take over runs and total by move, so neither may be read after this
        // array is built.
        const std::pair<const char*, Mpfr> outputs[] = {
            {"Q", times(1)},
            {"max_inventory", times(y)},
            {"production_run_time", times(1 / exact(P))},
            {"cycle_time", times(1 / exact(D))},
            {"runs_per_year", std::move(runs)},
            {"total_cost", std::move(total)}};
        for (const auto& [name, truth] : outputs)
            EXPECT_TRUE(right(answer, name, truth)) << note(answer, name, truth);
    }
}

TEST(NearCostDigits, UniformNewsvendorWithThePriceNearCost) {
    std::mt19937_64 rng(72);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 240; ++i) {
        const int k = 3 + i % 10;
        const double c = typed(1 + unit(rng) * 99, 3), p = just_above(rng, c, k);
        // Keeping the salvage near or below nine tenths of the cost holds p - v well away from 0,
        // so only p - c is a small difference.
        const double v = typed(unit(rng) * c * 0.9, 3);
        const double lo = typed(unit(rng) * 1000, 3), hi = typed(lo + 1 + unit(rng) * 1000, 4);
        SCOPED_TRACE("p, c, v, low, high " + text_of({p, c, v, lo, hi}));
        const Answer answer = compute("ie_newsvendor_uniform", {{"price", GivenValue::real(p)},
                                                                {"cost", GivenValue::real(c)},
                                                                {"salvage", GivenValue::real(v)},
                                                                {"low", GivenValue::real(lo)},
                                                                {"high", GivenValue::real(hi)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        const mpq_class cr = (exact(p) - exact(c)) / (exact(p) - exact(v));
        const mpq_class width = exact(hi) - exact(lo), Q = exact(lo) + cr * width;
        // With uniform demand the expected leftover is (Q - low)^2 / (2 width). For bounds 100 and
        // 300 and Q = 200 that is 10000 / 400 = 25, which leaves sales of 175.
        const mpq_class sales = Q - (Q - exact(lo)) * (Q - exact(lo)) / (2 * width);
        const mpq_class profit = exact(p) * sales + exact(v) * (Q - sales) - exact(c) * Q;
        const std::pair<const char*, mpq_class> outputs[] = {{"Q", Q},
                                                            {"critical_ratio", cr},
                                                            {"expected_sales", sales},
                                                            {"expected_leftover", Q - sales},
                                                            {"expected_profit", profit}};
        for (const auto& [name, truth] : outputs)
            EXPECT_TRUE(every_digit_right(answer.number(name), truth))
                << digits_note(name, answer.number(name), truth);
    }
}

TEST(NearCostDigits, DiscreteNewsvendorWithThePriceNearCost) {
    std::mt19937_64 rng(74);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 240; ++i) {
        const int k = 3 + i % 10;
        const double c = typed(1 + unit(rng) * 99, 3), p = just_above(rng, c, k);
        const double v = typed(unit(rng) * c * 0.9, 3);
        std::vector<double> demands, chances;
        double left = 1.0;
        // The first demand is at most 39 and the gaps are 1 to 150, so even the widest steps give
        // 39, 189, 339 and 489: four demands or more, strictly increasing. The calls to back()
        // below rely on the lists not being empty.
        for (int d = static_cast<int>(rng() % 40); d < 500; d += 1 + static_cast<int>(rng() % 150)) {
            demands.push_back(d);
            // Each chance takes between a tenth and six tenths of what is left, so the remainder
            // stays positive.
            chances.push_back(typed(left * (0.1 + 0.5 * unit(rng)), 6));
            left -= chances.back();
        }
        // The last demand receives the remainder, because the probabilities must add up to 1.
        // Typing it to 12 digits may leave the sum off by a tiny amount, and the exact sales below
        // use the typed values as sent.
        chances.back() += left;
        chances.back() = typed(chances.back(), 12);
        SCOPED_TRACE("p, c, v " + text_of({p, c, v}) + ", demands " + text_of(demands) +
                     ", probabilities " + text_of(chances));
        const Answer answer = compute("ie_newsvendor_discrete",
                                      {{"price", GivenValue::real(p)},
                                       {"cost", GivenValue::real(c)},
                                       {"salvage", GivenValue::real(v)},
                                       {"demands", numbers(demands)},
                                       {"probabilities", numbers(chances)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        // The order quantity is taken from the answer, so this test checks the sales and the
        // profit at that quantity, not the choice of it.
        const double Q = answer.number("Q");
        mpq_class sales = 0;
        for (std::size_t j = 0; j < demands.size(); ++j)
            sales += exact(chances[j]) * exact(std::min(demands[j], Q));
        const mpq_class profit = exact(p) * sales + exact(v) * (exact(Q) - sales) - exact(c) * exact(Q);
        EXPECT_TRUE(every_digit_right(answer.number("expected_sales"), sales))
            << digits_note("expected_sales", answer.number("expected_sales"), sales);
        EXPECT_TRUE(every_digit_right(answer.number("expected_profit"), profit))
            << digits_note("expected_profit", answer.number("expected_profit"), profit);
    }
}

// Phi(z) and the density at z, in MPFR.
void normal_at(const Mpfr& z, Mpfr& lower, Mpfr& density) {
    // Phi(z) is erfc(-z / sqrt 2) / 2. A price near cost gives a small ratio and a negative z,
    // where 1 + erf would cancel but erfc keeps its relative precision. z is read again after
    // lower is written, so the two outputs must not be the same objects as z.
    Mpfr t(BITS), root2(BITS);
    mpfr_set_ui(root2.get(), 2, MPFR_RNDN);
    mpfr_sqrt(root2.get(), root2.get(), MPFR_RNDN);
    mpfr_div(t.get(), z.get(), root2.get(), MPFR_RNDN);
    mpfr_neg(t.get(), t.get(), MPFR_RNDN);
    mpfr_erfc(lower.get(), t.get(), MPFR_RNDN);
    mpfr_div_ui(lower.get(), lower.get(), 2, MPFR_RNDN);
    mpfr_sqr(t.get(), z.get(), MPFR_RNDN);
    mpfr_div_si(t.get(), t.get(), -2, MPFR_RNDN);
    mpfr_exp(density.get(), t.get(), MPFR_RNDN);
    Mpfr pi(BITS);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_mul_ui(pi.get(), pi.get(), 2, MPFR_RNDN);
    mpfr_sqrt(pi.get(), pi.get(), MPFR_RNDN);
    mpfr_div(density.get(), density.get(), pi.get(), MPFR_RNDN);
}

TEST(NearCostDigits, NormalNewsvendorWithThePriceNearCost) {
    std::mt19937_64 rng(73);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 240; ++i) {
        const int k = 3 + i % 10;
        const double c = typed(1 + unit(rng) * 99, 3), p = just_above(rng, c, k);
        const double v = typed(unit(rng) * c * 0.9, 3);
        const double sd = typed(1 + unit(rng) * 50, 3), mu = typed(sd * (8 + unit(rng) * 100), 4);
        SCOPED_TRACE("p, c, v, mean, sd " + text_of({p, c, v, mu, sd}));
        const Answer answer =
            compute("ie_newsvendor_normal", {{"price", GivenValue::real(p)},
                                             {"cost", GivenValue::real(c)},
                                             {"salvage", GivenValue::real(v)},
                                             {"mean_demand", GivenValue::real(mu)},
                                             {"sd_demand", GivenValue::real(sd)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        // z = Phi^-1(CR) by Newton's steps from the printed z.
        const mpq_class cr = (exact(p) - exact(c)) / (exact(p) - exact(v));
        const Mpfr target(cr, BITS);
        Mpfr z(BITS), lower(BITS), density(BITS), step(BITS);
        mpfr_set_d(z.get(), answer.number("z"), MPFR_RNDN);
        // Newton's method roughly doubles the right digits per step: from 12 digits it goes to 24,
        // 48, 96 and then the full precision, so 8 steps leave room for a poorer start. The
        // printed z is only the starting point, not the reference.
        for (int n = 0; n < 8; ++n) {
            normal_at(z, lower, density);
            mpfr_sub(step.get(), lower.get(), target.get(), MPFR_RNDN);
            mpfr_div(step.get(), step.get(), density.get(), MPFR_RNDN);
            mpfr_sub(z.get(), z.get(), step.get(), MPFR_RNDN);
        }
        // The last step moved z after its probability and density were computed, so both are taken
        // again before the outputs use them.
        normal_at(z, lower, density);
        // Q = mu + z sd; E[leftover] = sd (pdf + z Phi); E[shortage] = sd (pdf - z (1 - Phi)).
        const Mpfr mean(exact(mu), BITS), deviation(exact(sd), BITS);
        Mpfr Q(BITS), leftover(BITS), shortage(BITS), sales(BITS), profit(BITS), t(BITS);
        mpfr_fma(Q.get(), z.get(), deviation.get(), mean.get(), MPFR_RNDN);
        mpfr_fma(leftover.get(), z.get(), lower.get(), density.get(), MPFR_RNDN);
        mpfr_mul(leftover.get(), leftover.get(), deviation.get(), MPFR_RNDN);
        // Sales are Q - leftover and also mean - shortage, so the shortage is leftover - Q + mean.
        // This cancels, but 512 bits can afford it, and it equals the formula given above.
        mpfr_sub(shortage.get(), leftover.get(), Q.get(), MPFR_RNDN);
        mpfr_add(shortage.get(), shortage.get(), mean.get(), MPFR_RNDN);
        mpfr_sub(sales.get(), mean.get(), shortage.get(), MPFR_RNDN);
        // p sales + v leftover - c Q
        const Mpfr P(exact(p), BITS), V(exact(v), BITS), C(exact(c), BITS);
        mpfr_mul(profit.get(), P.get(), sales.get(), MPFR_RNDN);
        mpfr_mul(t.get(), V.get(), leftover.get(), MPFR_RNDN);
        mpfr_add(profit.get(), profit.get(), t.get(), MPFR_RNDN);
        mpfr_mul(t.get(), C.get(), Q.get(), MPFR_RNDN);
        mpfr_sub(profit.get(), profit.get(), t.get(), MPFR_RNDN);
        const std::pair<const char*, const Mpfr*> outputs[] = {
            {"z", &z},
            {"Q", &Q},
            {"expected_sales", &sales},
            {"expected_leftover", &leftover},
            {"expected_shortage", &shortage},
            {"expected_profit", &profit}};
        for (const auto& [name, truth] : outputs)
            EXPECT_TRUE(right(answer, name, *truth)) << note(answer, name, *truth);
    }
}

}  // namespace
}  // namespace ie::testing
