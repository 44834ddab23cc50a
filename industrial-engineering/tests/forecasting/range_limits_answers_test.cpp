// Forecasts whose exact values are normal doubles while a step on the way is
// not: weighted moving averages of observations at the largest double, and
// seasonal forecasts of a season far smaller than the others, whose index
// falls below the normal range before the total brings it back; and seasonal
// forecasts of data below the normal range, each the double nearest its exact
// value. References are exact rationals over the doubles read.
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

// T average_j / (seasons overall) of each season, exactly.
std::vector<mpq_class> exact_forecasts(const std::vector<std::vector<double>>& rows, double T) {
    const std::size_t seasons = rows[0].size();
    std::vector<mpq_class> averages(seasons);
    mpq_class overall = 0;
    for (std::size_t j = 0; j < seasons; ++j) {
        for (const auto& row : rows)
            averages[j] += exact(row[j]);
        averages[j] /= static_cast<long>(rows.size());
        overall += averages[j];
    }
    overall /= static_cast<long>(seasons);
    std::vector<mpq_class> forecasts;
    for (const mpq_class& average : averages)
        forecasts.push_back(exact(T) / static_cast<long>(seasons) * average / overall);
    return forecasts;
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
        const std::vector<mpq_class> truths = exact_forecasts(rows, T);
        const std::vector<double> forecasts = answer.list("forecasts");
        ASSERT_EQ(forecasts.size(), seasons);
        for (std::size_t j = 0; j < seasons; ++j) {
            const mpq_class& truth = truths[j];
            if (abs(truth) < exact(DBL_MIN)) continue;  // below the normal range: not judged
            EXPECT_TRUE(every_digit_right(forecasts[j], truth))
                << digits_note("forecast", forecasts[j], truth);
        }
    }
}

// Every entry below the normal range: the season averages lose digits to it,
// and a forecast taken from them would too, while the indices are ratios of
// averages that keep theirs. Each forecast is the double nearest its exact
// value, as the same table in larger units gives it before scaling back.
TEST(RangeLimitsAnswers, SeasonalForecastsOfSubnormalData) {
    struct Case {
        std::vector<std::vector<double>> rows;
        double total;
    };
    const Case cases[] = {
        {{{3.845e-319, 4.155e-319, 6.85e-319, 7.516e-319},
          {3.268e-319, 3.706e-319, 9.24e-320, 8.5e-320}},
         1.654e-317},
        {{{6.073e-314, 9.3e-316}, {6.86e-315, 4.347e-314}}, 4.333e-312},
        {{{2.382e-314, 9.813e-314, 3.23e-314}, {4.644e-314, 3.215e-314, 7.99e-315}}, 3.315e-312},
        {{{8.58e-319, 3.96e-320}, {8.244e-319, 2.984e-319}, {7.228e-319, 7.188e-319}}, 1.949e-317},
        {{{8.77e-320, 6.408e-319, 4.461e-319},
          {2.599e-319, 3.93e-320, 2.773e-319},
          {4.81e-320, 7.664e-319, 9.65e-319}},
         4.504e-317},
        {{{7.109e-319, 3.846e-319, 3.56e-320},
          {9.312e-319, 6.309e-319, 8.418e-319},
          {5.973e-319, 2.936e-319, 6.343e-319},
          {9.821e-319, 8.591e-319, 7.302e-319}},
         9.63e-317},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first row " + text_of(c.rows[0]) + ", total " + text_of({c.total}));
        const Answer answer =
            compute("ie_seasonal_index",
                    {{"data", matrix(c.rows)}, {"next_year_total", GivenValue::real(c.total)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        const std::vector<mpq_class> truths = exact_forecasts(c.rows, c.total);
        const std::vector<double> forecasts = answer.list("forecasts");
        ASSERT_EQ(forecasts.size(), truths.size());
        for (std::size_t j = 0; j < truths.size(); ++j)
            EXPECT_EQ(forecasts[j], procedures::testing::Mpfr(truths[j], 512).to_double())
                << digits_note("forecast", forecasts[j], truths[j]);
    }
}

}  // namespace
}  // namespace ie::testing
