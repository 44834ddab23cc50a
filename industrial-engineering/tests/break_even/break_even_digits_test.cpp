// Break-even outputs against their exact values, at typed inputs and where a
// product or a sum of inputs passes the largest double while the margin
// brings the output back.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;

// Truth is worked out in rationals from the same inputs, so neither cancellation in p - v nor an
// overflowing product can touch it, and the program's answer is then held against it. Callers must
// pass p above v and p above 0: the rationals divide by both m and p, and an answer is expected to
// be solved unless an output is too large.
void expect_break_even_digits(double F, double p, double v, std::optional<double> T) {
    // A NaN in the trace stands for an absent target; it is not passed on as an input.
    SCOPED_TRACE("F, p, v, T " + text_of({F, p, v, T.value_or(std::nan(""))}));
    std::vector<ko::coerce::GivenInput> inputs = {{"fixed_cost", GivenValue::real(F)},
                                                  {"price", GivenValue::real(p)},
                                                  {"variable_cost", GivenValue::real(v)}};
    if (T) inputs.push_back({"target_profit", GivenValue::real(*T)});
    const Answer answer = compute("ie_break_even", inputs);
    const mpq_class m = exact(p) - exact(v);
    struct Output {
        const char* name;
        mpq_class truth;
    };
    std::vector<Output> outputs = {{"break_even_units", exact(F) / m},
                                   {"break_even_revenue", exact(p) * exact(F) / m},
                                   {"contribution_margin", m},
                                   {"contribution_margin_ratio", m / exact(p)}};
    if (T) outputs.push_back({"units_for_target_profit", (exact(F) + exact(*T)) / m});
    // One output past the doubles fails the whole answer, so the sizes are looked at before any
    // digits. For F = T = 1.7e308, p = 3, v = 1 the target units, 1.7e308, would fit, but the
    // revenue is 2.55e308 and no answer may come.
    for (const Output& o : outputs)
        if (past_the_doubles(o.truth)) {
            EXPECT_FALSE(answer.solved()) << o.name << " is past the largest double";
            return;
        }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    for (const Output& o : outputs)
        EXPECT_TRUE(every_digit_right(answer.number(o.name), o.truth))
            << digits_note(o.name, answer.number(o.name), o.truth);
}

TEST(BreakEvenDigits, TargetAndFixedCostPastTheLargestDoubleTogether) {
    // Here p F is 1e313 and F + T is 2e308, both past the largest double, yet the margin 99999
    // brings the revenue back to about 1.00001e308 and the target units to about 2.00002e303.
    expect_break_even_digits(1e308, 100000, 1, 1e308);
    expect_break_even_digits(1.7e308, 3, 1, 1.7e308);
}

TEST(BreakEvenDigits, RandomTypedAndHugeInputs) {
    std::mt19937_64 rng(19);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const bool huge = i % 2 == 1;
        // Costs of up to seven digits, or within a factor ten of the largest double.
        const double F = huge ? (0.1 + 0.9 * unit(rng)) * DBL_MAX : std::round(unit(rng) * 1e7);
        // Prices run from 1.00 to 1000.00 in cents. The cost is at most 0.99 p before it is
        // rounded, which leaves a margin of at least a cent: a price of 1.00 gets a cost of 0.99
        // at most.
        const double p = std::round((1 + unit(rng) * 999) * 100) / 100;
        const double v = std::round(unit(rng) * 0.99 * p * 100) / 100;
        std::optional<double> T;
        // About one round in four has no target; of the others about a third are negative, so F +
        // T can also cancel.
        if (rng() % 4)
            T = (huge ? (0.1 + 0.9 * unit(rng)) * DBL_MAX : std::round(unit(rng) * 1e6)) *
                (rng() % 3 ? 1 : -1);
        expect_break_even_digits(F, p, v, T);
    }
}

// Several products, each price within a relative 10^-k of its cost (a few
// sold at a loss), the mix typed with four digits.
TEST(BreakEvenDigits, MultiProductWithPricesNearCost) {
    std::mt19937_64 rng(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    using procedures::testing::typed;
    for (int i = 0; i < 300; ++i) {
        // k cycles through 3 to 12, thirty rounds for each closeness of price to cost.
        const int k = 3 + i % 10;
        const std::size_t n = 1 + rng() % 6;
        std::vector<double> p(n), v(n), w(n);
        double left = 1.0;
        for (std::size_t j = 0; j < n; ++j) {
            v[j] = typed(1 + unit(rng) * 999, 4);
            const double step = typed(1 + unit(rng) * 9, 3) * std::pow(10.0, -k);
            // The step starts near the k-th digit of the price, so k + 6 digits leave several of
            // its own. About one price in five falls below its cost, by a quarter of the step.
            p[j] = typed(v[j] * (1 + (rng() % 5 ? step : -step / 4)), k + 6);
            // The last product takes what is left, so the mix adds up to 1 within the tolerance;
            // 12 digits drop the residue of the repeated subtraction.
            w[j] = j + 1 < n ? typed(left * (0.2 + 0.6 * unit(rng)), 4) : typed(left, 12);
            left -= w[j];
        }
        const double F = std::round(unit(rng) * 1e6);
        SCOPED_TRACE("F " + text_of({F}) + ", prices " + text_of(p) + ", costs " + text_of(v) +
                     ", mix " + text_of(w));
        const Answer answer = compute("ie_multiproduct_break_even",
                                      {{"fixed_cost", GivenValue::real(F)},
                                       {"prices", numbers(p)},
                                       {"variable_costs", numbers(v)},
                                       {"sales_mix", numbers(w)}});
        mpq_class c = 0;
        for (std::size_t j = 0; j < n; ++j)
            c += (exact(p[j]) - exact(v[j])) / exact(p[j]) * exact(w[j]);
        // Loss-making products can outweigh the rest, and a single product sold at a loss always
        // does. The exact sign of c, not the program's, decides that a refusal is due.
        if (c <= 0) {
            EXPECT_EQ(answer.result.outcome, "INVALID_INPUT");
            continue;
        }
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        const mpq_class R = exact(F) / c;
        EXPECT_TRUE(every_digit_right(answer.number("break_even_revenue"), R))
            << digits_note("break_even_revenue", answer.number("break_even_revenue"), R);
        EXPECT_TRUE(every_digit_right(answer.number("weighted_contribution_ratio"), c))
            << digits_note("weighted_contribution_ratio", answer.number("weighted_contribution_ratio"), c);
        const std::vector<double> revenue = answer.list("revenue_by_product");
        const std::vector<double> units = answer.list("units_by_product");
        // The lengths are asserted, which ends the test on a mismatch, because the loop below
        // indexes both lists up to n.
        ASSERT_EQ(revenue.size(), n);
        ASSERT_EQ(units.size(), n);
        for (std::size_t j = 0; j < n; ++j) {
            EXPECT_TRUE(every_digit_right(revenue[j], R * exact(w[j])))
                << digits_note("revenue_by_product", revenue[j], R * exact(w[j]));
            // Units are held against the exact R, not the printed revenue, so the rounding of one
            // output cannot excuse an error in another.
            EXPECT_TRUE(every_digit_right(units[j], R * exact(w[j]) / exact(p[j])))
                << digits_note("units_by_product", units[j], R * exact(w[j]) / exact(p[j]));
        }
    }
}

}  // namespace
}  // namespace ie::testing
