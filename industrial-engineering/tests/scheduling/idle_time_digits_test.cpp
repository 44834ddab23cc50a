// The flow shop's and Johnson's idle times and Moore-Hodgson's late count at
// the inputs people type and at the float limits, against exact values worked
// here in rationals: the idle time is the exact makespan minus the machine's
// exact work, both on the times as typed (the exact values of their shortest
// texts), so a wait that is 0 as typed is 0; the makespan is that of the
// doubles; the late count comes from exact running totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "support/exact_answers.h"
#include "sym/fraction_text.h"

namespace ie::testing {
namespace {

using Rows = std::vector<std::vector<double>>;

// C(i, j) = max(C(i-1, j), C(i, j-1)) + t(i, j) in rationals, each time read
// by `value`: the completion times on the last machine, then the idle time
// makespan - its work.
struct ExactFlow {
    std::vector<mpq_class> completion;
    mpq_class idle;
};

mpq_class as_typed(double x) {
    return *ko::sym::fraction_from_text(x);
}

ExactFlow exact_flow(const Rows& rows, mpq_class (*value)(double) = exact) {
    const std::size_t m = rows.front().size();
    std::vector<mpq_class> free(m, mpq_class(0));
    ExactFlow flow;
    mpq_class work = 0;
    for (const std::vector<double>& row : rows) {
        mpq_class left = 0;
        for (std::size_t j = 0; j < m; ++j) {
            left = std::max(free[j], left) + value(row[j]);
            free[j] = left;
        }
        flow.completion.push_back(left);
        work += value(row.back());
    }
    flow.idle = flow.completion.back() - work;
    return flow;
}

// A time as people type it: a few decimals, or a whole number.
double typed_time(std::mt19937_64& rng) {
    const int decimals = std::uniform_int_distribution<int>(0, 3)(rng);
    const double scale = std::pow(10.0, decimals);
    return std::round(std::uniform_real_distribution<double>(0.0, 10.0)(rng) * scale) / scale;
}

// A time far from 1: tiny, huge, or anywhere between.
double extreme_time(std::mt19937_64& rng) {
    const double exponent = std::uniform_real_distribution<double>(-300.0, 305.0)(rng);
    return std::uniform_real_distribution<double>(1.0, 10.0)(rng) * std::pow(10.0, exponent);
}

// Jobs drawn from a few typed times, so that sums meet along several paths
// (exact-zero waits that the float road sees as rounding noise).
Rows typed_rows(std::mt19937_64& rng, std::size_t n, std::size_t m) {
    std::vector<double> pool(4);
    for (double& t : pool)
        t = typed_time(rng);
    Rows rows(n, std::vector<double>(m));
    for (std::vector<double>& row : rows)
        for (double& t : row)
            t = rng() % 3 ? pool[rng() % pool.size()] : typed_time(rng);
    return rows;
}

void expect_flow_digits(const Rows& rows, const std::string& request) {
    SCOPED_TRACE(request);
    const Answer answer = compute("ie_flow_shop_makespan", {{"times", matrix(rows)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    const ExactFlow truth = exact_flow(rows);
    const mpq_class typed_idle = exact_flow(rows, as_typed).idle;
    const double idle = answer.number("idle_time_last_machine");
    EXPECT_TRUE(every_digit_right(idle, typed_idle))
        << digits_note("idle_time_last_machine", idle, typed_idle);
    EXPECT_TRUE(every_digit_right(answer.number("makespan"), truth.completion.back()));
    const std::vector<double> completion = answer.list("completion_times");
    ASSERT_EQ(completion.size(), truth.completion.size());
    for (std::size_t i = 0; i < completion.size(); ++i)
        EXPECT_TRUE(every_digit_right(completion[i], truth.completion[i])) << "job " << i + 1;
}

std::string text_of(const Rows& rows) {
    std::string text;
    for (const std::vector<double>& row : rows)
        text += ie::testing::text_of(row);
    return text;
}

TEST(FlowShopIdleDigits, ReproducedCases) {
    const struct {
        const char* what;
        Rows rows;
    } cases[] = {
        {"one machine never waits", {{0.1}, {0.2}, {0.3}}},
        {"one machine, decimals", {{4.6}, {6.0}, {5.0}, {4.6}, {3.7}, {7.26}}},
        {"two paths of equal length through 0.1 + 0.2 and 0.3",
         {{0.1, 0.2, 0.3}, {0.3, 0.2, 0.1}, {0.2, 0.1, 0.3}}},
        {"a wait far below the makespan", {{1e-9, 1e6}, {1e6, 1e-9}}},
        {"tiny and huge times", {{1e-300, 1e300}, {1e300, 1e-300}, {5e-324, 1.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_flow_digits(c.rows, text_of(c.rows));
    }
}

TEST(FlowShopIdleDigits, RandomTypedTimes) {
    std::mt19937_64 rng(20261213);
    for (int i = 0; i < 300; ++i) {
        const std::size_t n = 1 + rng() % 8;
        const std::size_t m = 1 + rng() % 5;
        const Rows rows = typed_rows(rng, n, m);
        expect_flow_digits(rows, text_of(rows));
    }
}

TEST(FlowShopIdleDigits, RandomTimesAtTheLimits) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 150; ++i) {
        const std::size_t n = 1 + rng() % 6;
        const std::size_t m = 1 + rng() % 4;
        Rows rows(n, std::vector<double>(m));
        for (std::vector<double>& row : rows)
            for (double& t : row)
                t = extreme_time(rng);
        expect_flow_digits(rows, text_of(rows));
    }
}

// Johnson's order, worked here: front jobs (a <= b) by a ascending, then the
// others by b descending, ties by the lower job.
Rows johnson_rows(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<std::size_t> front, back;
    for (std::size_t i = 0; i < a.size(); ++i)
        (a[i] <= b[i] ? front : back).push_back(i);
    std::stable_sort(front.begin(), front.end(),
                     [&](std::size_t i, std::size_t j) { return a[i] < a[j]; });
    std::stable_sort(back.begin(), back.end(),
                     [&](std::size_t i, std::size_t j) { return b[i] > b[j]; });
    Rows rows;
    for (const std::vector<std::size_t>* group : {&front, &back})
        for (const std::size_t i : *group)
            rows.push_back({a[i], b[i]});
    return rows;
}

void expect_johnson_digits(const std::vector<double>& a, const std::vector<double>& b) {
    const Rows rows = johnson_rows(a, b);
    SCOPED_TRACE(text_of(rows));
    const Answer answer = compute("ie_johnson_two_machine",
                                  {{"machine1_times", numbers(a)}, {"machine2_times", numbers(b)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    const ExactFlow truth = exact_flow(rows);
    const mpq_class typed_idle = exact_flow(rows, as_typed).idle;
    const double idle = answer.number("idle_time_machine2");
    EXPECT_TRUE(every_digit_right(idle, typed_idle))
        << digits_note("idle_time_machine2", idle, typed_idle);
    EXPECT_TRUE(every_digit_right(answer.number("makespan"), truth.completion.back()));
}

TEST(JohnsonIdleDigits, ReproducedCases) {
    expect_johnson_digits({1.0}, {1e300});  // machine 2 waits 1 before a job of 1e300
    expect_johnson_digits({0.1, 0.2}, {0.3, 0.3});
    expect_johnson_digits({5, 2, 1, 7, 6}, {2, 6, 2, 5, 3});
}

TEST(JohnsonIdleDigits, RandomTypedAndExtremeTimes) {
    std::mt19937_64 rng(31);
    for (int i = 0; i < 300; ++i) {
        const std::size_t n = 1 + rng() % 8;
        std::vector<double> a(n), b(n);
        const bool extreme = i % 3 == 0;
        for (std::size_t j = 0; j < n; ++j) {
            a[j] = extreme ? extreme_time(rng) : typed_time(rng);
            b[j] = extreme ? extreme_time(rng) : typed_time(rng);
        }
        expect_johnson_digits(a, b);
    }
}

// Moore-Hodgson with exact running totals: the late count.
std::size_t exact_late_count(const std::vector<double>& p, const std::vector<double>& d) {
    std::vector<std::size_t> order(p.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t i, std::size_t j) { return d[i] < d[j]; });
    std::vector<std::size_t> scheduled;
    mpq_class t = 0;
    std::size_t late = 0;
    for (const std::size_t j : order) {
        scheduled.push_back(j);
        t += exact(p[j]);
        if (!(exact(d[j]) < t)) continue;
        // The longest, the lowest job among equal times.
        auto longest = std::min_element(
            scheduled.begin(), scheduled.end(),
            [&](std::size_t x, std::size_t y) { return p[x] != p[y] ? p[x] > p[y] : x < y; });
        t -= exact(p[*longest]);
        scheduled.erase(longest);
        ++late;
    }
    return late;
}

void expect_late_count(const std::vector<double>& p, const std::vector<double>& d) {
    SCOPED_TRACE("p " + ie::testing::text_of(p) + ", d " + ie::testing::text_of(d));
    const Answer answer =
        compute("ie_moore_hodgson", {{"processing_times", numbers(p)}, {"due_dates", numbers(d)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_EQ(answer.number("number_late"), static_cast<double>(exact_late_count(p, d)));
    EXPECT_EQ(answer.list("late_jobs").size(), exact_late_count(p, d));
}

TEST(MooreHodgsonLateCount, TotalsPastTheLargestDouble) {
    {
        SCOPED_TRACE("one late job, then totals near 1e308 that the float road makes infinite");
        expect_late_count({1e308, 1e308, 1, 1, 1}, {1.7e308, 1.7e308, 1.7e308, 1.7e308, 1.7e308});
    }
    // Times of a tenth of the largest double and more, so that two or three
    // together pass it; due dates of the same size or small.
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> share(0.1, 1.0);
    for (int i = 0; i < 200; ++i) {
        const std::size_t n = 1 + rng() % 8;
        std::vector<double> p(n), d(n);
        for (std::size_t j = 0; j < n; ++j) {
            p[j] = share(rng) * DBL_MAX;
            d[j] = rng() % 4 ? share(rng) * DBL_MAX : std::round(10 * typed_time(rng));
        }
        expect_late_count(p, d);
    }
}

}  // namespace
}  // namespace ie::testing
