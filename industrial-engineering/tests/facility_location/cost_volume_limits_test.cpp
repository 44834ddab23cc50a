// Site selection at scales far from 1: cost-volume totals near 1e-300 (costs
// in units near the smallest normal doubles, products of a variable cost and
// a volume below them) name the cheapest site as the same totals near 1 do,
// and print their digits; factor-rating scores below the normal range name
// the best site of the exact scores. References are exact rationals.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;

void expect_cheapest(const std::vector<double>& F, const std::vector<double>& V, double Q) {
    SCOPED_TRACE("fixed " + text_of(F) + ", variable " + text_of(V) + ", volume " + text_of({Q}));
    const Answer answer = compute("ie_location_cost_volume", {{"fixed_costs", numbers(F)},
                                                              {"variable_costs", numbers(V)},
                                                              {"volume", GivenValue::real(Q)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    std::vector<mpq_class> totals;
    std::size_t cheapest = 0;
    for (std::size_t i = 0; i < F.size(); ++i) {
        totals.push_back(exact(F[i]) + exact(V[i]) * exact(Q));
        if (totals[i] < totals[cheapest]) cheapest = i;
    }
    const std::vector<double> printed = answer.list("total_costs");
    ASSERT_EQ(printed.size(), totals.size());
    for (std::size_t i = 0; i < totals.size(); ++i)
        EXPECT_TRUE(every_digit_right(printed[i], totals[i]))
            << digits_note("total_costs", printed[i], totals[i]);
    EXPECT_EQ(answer.number("best_site"), static_cast<double>(cheapest + 1));
}

TEST(CostVolumeLimits, TheCheaperSiteWinsAtTotalsNear1e297) {
    expect_cheapest({2e-297, 1e-297}, {0, 0}, 0);
    expect_cheapest({3e-297, 5e-298, 1e-297}, {1e-200, 1e-200, 1e-200}, 1e-100);
}

TEST(CostVolumeLimits, RandomSitesAt1e300Scales) {
    std::mt19937_64 rng(14110);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 300; ++draw) {
        const int sites = 2 + static_cast<int>(rng() % 6);
        const double scale = std::pow(10.0, -300 + static_cast<double>(rng() % 8));
        const double Q = std::pow(10.0, -static_cast<double>(rng() % 200)) * (1 + unit(rng));
        std::vector<double> F, V;
        for (int i = 0; i < sites; ++i) {
            // Totals apart by more than a millionth of the largest, so that no
            // two sites are within the margin of a tie.
            F.push_back(scale * (1 + 2 * static_cast<double>(rng() % 1000)));
            V.push_back(rng() % 2 ? 0.0 : scale / Q * static_cast<double>(rng() % 1000));
        }
        expect_cheapest(F, V, Q);
    }
}

// Factor rating whose products of weights and scores fall below the normal
// range: the best site is that of the exact scores, not a tie of zeros.
TEST(CostVolumeLimits, FactorRatingOnScoresBelowTheNormalRange) {
    std::mt19937_64 rng(14111);
    for (int draw = 0; draw < 200; ++draw) {
        const double w = (1 + static_cast<double>(rng() % 9)) * 1e-303;
        const int sites = 2 + static_cast<int>(rng() % 6);
        std::vector<std::vector<double>> scores;
        std::size_t best = 0;
        for (int i = 0; i < sites; ++i) {
            const double sign = rng() % 2 ? 1.0 : -1.0;
            scores.push_back({sign * (1 + 2 * static_cast<double>(rng() % 1000)) * 1e-300});
            if (scores.back()[0] > scores[best][0]) best = static_cast<std::size_t>(i);
        }
        SCOPED_TRACE("weight " + text_of({w}));
        const Answer answer =
            compute("ie_factor_rating", {{"weights", numbers({w})}, {"scores", matrix(scores)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        EXPECT_EQ(answer.number("best_site"), static_cast<double>(best + 1));
    }
}

}  // namespace
}  // namespace ie::testing
