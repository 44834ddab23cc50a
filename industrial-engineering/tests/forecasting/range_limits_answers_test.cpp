// Forecasts whose exact values are normal doubles while a step on the way is
// not: weighted moving averages of observations at the largest double, and
// seasonal forecasts of a season far smaller than the others, whose index
// falls below the normal range before the total brings it back. References
// are exact rationals over the doubles read.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;
using procedures::testing::typed;

void expect_weighted_average(const std::vector<double>& data, const std::vector<double>& w) {
    SCOPED_TRACE("data " + text_of(data) + ", weights " + text_of(w));
    const Answer answer =
        compute("ie_weighted_moving_average", {{"data", numbers(data)}, {"weights", numbers(w)}});
    mpq_class moment = 0, total = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        moment += exact(w[i]) * exact(data[data.size() - w.size() + i]);
        total += exact(w[i]);
    }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_TRUE(every_digit_right(answer.number("forecast"), moment / total))
        << digits_note("forecast", answer.number("forecast"), moment / total);
}

TEST(RangeLimitsAnswers, WeightedAveragesAtTheLargestDouble) {
    expect_weighted_average({DBL_MAX, DBL_MAX, DBL_MAX}, {0.1, 0.1, 0.1});
    expect_weighted_average({DBL_MAX, DBL_MAX}, {0.3, 0.7});
    std::mt19937_64 rng(7871);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const std::size_t k = 1 + rng() % 4;
        std::vector<double> data(k + rng() % 3), w(k);
        for (double& a : data)
            a = rng() % 3 ? DBL_MAX : typed(DBL_MAX * (1 - unit(rng) * 1e-3), 16);
        for (double& x : w)
            x = typed(0.01 + 5 * unit(rng), 1 + static_cast<int>(rng() % 3));
        expect_weighted_average(data, w);
    }
}

TEST(RangeLimitsAnswers, SeasonalForecastsOfATinySeason) {
    std::mt19937_64 rng(7872);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200; ++i) {
        const std::size_t years = 1 + rng() % 3, seasons = 2 + rng() % 4;
        std::vector<std::vector<double>> rows(years, std::vector<double>(seasons));
        for (auto& row : rows)
            for (std::size_t j = 0; j < seasons; ++j)
                row[j] = typed(
                    (1 + 99 * unit(rng)) * (j == 0 ? std::pow(10.0, -305 - 10 * unit(rng)) : 1e6),
                    4);
        const double T = typed(std::pow(10.0, 6 + 3 * unit(rng)), 4);
        SCOPED_TRACE("first row " + text_of(rows[0]) + ", total " + text_of({T}));
        const Answer answer =
            compute("ie_seasonal_index",
                    {{"data", matrix(rows)}, {"next_year_total", GivenValue::real(T)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        std::vector<mpq_class> averages(seasons);
        mpq_class overall = 0;
        for (std::size_t j = 0; j < seasons; ++j) {
            for (const auto& row : rows)
                averages[j] += exact(row[j]);
            averages[j] /= static_cast<long>(years);
            overall += averages[j];
        }
        overall /= static_cast<long>(seasons);
        const std::vector<double> forecasts = answer.list("forecasts");
        ASSERT_EQ(forecasts.size(), seasons);
        for (std::size_t j = 0; j < seasons; ++j) {
            const mpq_class truth = exact(T) / static_cast<long>(seasons) * averages[j] / overall;
            if (abs(truth) < exact(DBL_MIN)) continue;  // below the normal range: not judged
            EXPECT_TRUE(every_digit_right(forecasts[j], truth))
                << digits_note("forecast", forecasts[j], truth);
        }
    }
}

}  // namespace
}  // namespace ie::testing
