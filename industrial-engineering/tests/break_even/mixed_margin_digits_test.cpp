// The multi-product break-even where a product sold below its cost cancels
// most of the others' contribution: the weighted contribution ratio is then
// far smaller than its terms, and the revenue that divides by it keeps only
// the digits of the sum that survive. References are exact rationals.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;
using procedures::testing::typed;

void expect_every_digit(double F, const std::vector<double>& p, const std::vector<double>& v,
                        const std::vector<double>& w) {
    SCOPED_TRACE("F " + text_of({F}) + " prices " + text_of(p) + " costs " + text_of(v) + " mix " +
                 text_of(w));
    mpq_class c = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        c += (exact(p[i]) - exact(v[i])) / exact(p[i]) * exact(w[i]);
    const Answer answer =
        compute("ie_multiproduct_break_even", {{"fixed_cost", GivenValue::real(F)},
                                               {"prices", numbers(p)},
                                               {"variable_costs", numbers(v)},
                                               {"sales_mix", numbers(w)}});
    if (c <= 0) {
        EXPECT_FALSE(answer.solved());
        return;
    }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    const mpq_class R = exact(F) / c;
    EXPECT_TRUE(every_digit_right(answer.number("weighted_contribution_ratio"), c)) << digits_note(
        "weighted_contribution_ratio", answer.number("weighted_contribution_ratio"), c);
    EXPECT_TRUE(every_digit_right(answer.number("break_even_revenue"), R))
        << digits_note("break_even_revenue", answer.number("break_even_revenue"), R);
}

TEST(MixedMarginDigits, AProductBelowCostCancellingTheRest) {
    std::mt19937_64 rng(7841);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const std::size_t k = 2 + rng() % 3;
        std::vector<double> p(k), v(k), w(k);
        double left = 1.0;
        for (std::size_t j = 0; j < k; ++j) {
            p[j] = typed(5 + 95 * unit(rng), 4);
            v[j] = typed(p[j] * (0.2 + 0.7 * unit(rng)), 4);
            w[j] = j + 1 < k ? typed(left * (0.2 + 0.6 * unit(rng)), 4) : typed(left, 10);
            left -= w[j];
        }
        // The last product's cost brings the total within 1e-3 .. 1e-12 of 0.
        mpq_class others = 0;
        for (std::size_t j = 0; j + 1 < k; ++j)
            others += (exact(p[j]) - exact(v[j])) / exact(p[j]) * exact(w[j]);
        const double rest = others.get_d() * (1 - std::pow(10.0, -3 - 9 * unit(rng)));
        v[k - 1] = typed(p[k - 1] * (1 + rest / w[k - 1]), 11 + static_cast<int>(rng() % 5));
        expect_every_digit(typed(10 + 1e5 * unit(rng), 5), p, v, w);
    }
}

TEST(MixedMarginDigits, TheReportedMix) {
    expect_every_digit(115.0, {38.56, 37.217818984}, {27.52, 61.66}, {0.6964, 0.3036});
}

}  // namespace
}  // namespace ie::testing
