// The two line-balancing heuristics: worked examples to the last digit, where
// their priorities part, ties, the fit test, and the refusals in order.
#include "procedures/line_balancing/balancing_heuristics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "py/list_value.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

RuntimeValue floats(const std::vector<double>& xs) {
    std::vector<RuntimeValue> items;
    for (double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

RuntimeValue ints(const std::vector<std::int64_t>& xs) {
    std::vector<RuntimeValue> items;
    for (std::int64_t x : xs)
        items.push_back(I(x));
    return ko::py::new_list_value(std::move(items));
}

RuntimeValue rows(const std::vector<std::vector<double>>& pairs) {
    std::vector<RuntimeValue> items;
    for (const auto& pair : pairs)
        items.push_back(floats(pair));
    return ko::py::new_list_value(std::move(items));
}

struct Balance {
    std::int64_t stations;
    std::vector<std::int64_t> assignment;
    std::vector<double> station_times;
    double efficiency;
    double idle_time;
    std::int64_t minimum_stations;
};

Expect balanced(const Balance& b) {
    return ok(D({{S("stations"), I(b.stations)},
                 {S("assignment"), ints(b.assignment)},
                 {S("station_times"), floats(b.station_times)},
                 {S("efficiency"), F(b.efficiency)},
                 {S("idle_time"), F(b.idle_time)},
                 {S("minimum_stations"), I(b.minimum_stations)}}));
}

// The same, with the weights as the seventh output.
Expect balanced(const Balance& b, const std::vector<double>& weights) {
    return ok(D({{S("stations"), I(b.stations)},
                 {S("assignment"), ints(b.assignment)},
                 {S("station_times"), floats(b.station_times)},
                 {S("efficiency"), F(b.efficiency)},
                 {S("idle_time"), F(b.idle_time)},
                 {S("minimum_stations"), I(b.minimum_stations)},
                 {S("positional_weights"), floats(weights)}}));
}

const std::vector<double> EIGHT_TASKS = {2, 3, 4, 3, 6, 4, 2, 3};
const std::vector<std::vector<double>> EIGHT_ROWS = {{1, 2}, {1, 3}, {2, 4}, {3, 5},
                                                     {4, 6}, {5, 6}, {6, 7}, {7, 8}};
const std::vector<double> SIX_TASKS = {5, 3, 4, 3, 6, 1};
const std::vector<std::vector<double>> SIX_ROWS = {{1, 3}, {2, 3}, {3, 4}, {3, 5}, {4, 6}, {5, 6}};

TEST(LineBalancing, BothHeuristicsOnTheirExamples) {
    const struct {
        const char* what;
        std::vector<double> times;
        std::vector<std::vector<double>> precedence;
        double cycle_time;
        Balance by_weight;
        std::vector<double> weights;
        Balance by_time;
    } cases[] = {
        // Task 1 counts tasks 6, 7 and 8 once although two paths lead there;
        // tasks 2 and 5 weigh 15 each and rank in that order.
        {"worked example",
         EIGHT_TASKS,
         EIGHT_ROWS,
         10,
         {3, {1, 1, 1, 2, 2, 3, 3, 3}, {9.0, 9.0, 9.0}, 0.9, 3.0, 3},
         {27.0, 15.0, 19.0, 12.0, 15.0, 9.0, 5.0, 3.0},
         {3, {1, 1, 1, 2, 2, 3, 3, 3}, {9.0, 9.0, 9.0}, 0.9, 3.0, 3}},
        // At station 2 task 5 ranks above task 4 in both orders but does not fit.
        {"six tasks at 8",
         SIX_TASKS,
         SIX_ROWS,
         8,
         {3, {1, 1, 2, 2, 3, 3}, {8.0, 7.0, 7.0}, 0.916666666667, 2.0, 3},
         {19.0, 17.0, 14.0, 4.0, 7.0, 1.0},
         {3, {1, 1, 2, 2, 3, 3}, {8.0, 7.0, 7.0}, 0.916666666667, 2.0, 3}},
        {"the two rules part",
         {6, 4, 5, 5},
         {{2, 3}, {3, 4}},
         10,
         {3, {2, 1, 1, 3}, {9.0, 6.0, 5.0}, 0.666666666667, 10.0, 2},
         {6.0, 14.0, 10.0, 5.0},
         {2, {1, 1, 2, 2}, {10.0, 10.0}, 1.0, 0.0, 2}},
        // By weight task 2 ranks above the equal task 3; by time task 2 above
        // task 3 and task 1 last, so station 1 takes task 3, then task 1.
        {"equal priorities",
         {1, 3, 3},
         {{1, 2}},
         4,
         {2, {1, 1, 2}, {4.0, 3.0}, 0.875, 1.0, 2},
         {4.0, 3.0, 3.0},
         {2, {1, 2, 1}, {4.0, 3.0}, 0.875, 1.0, 2}},
        // The work over the cycle time, 2e-600, is below the smallest double:
        // still one station.
        {"work far below the cycle time",
         {1e-300, 1e-300},
         {{1, 2}},
         1e300,
         {1, {1, 1}, {2e-300}, 0.0, 1e300, 1},
         {2e-300, 1e-300},
         {1, {1, 1}, {2e-300}, 0.0, 1e300, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RuntimeValue t = floats(c.times), p = rows(c.precedence), C = F(c.cycle_time);
        EXPECT_TRUE(
            matches(ie_ranked_positional_weight(t, p, C), balanced(c.by_weight, c.weights)));
        EXPECT_TRUE(matches(ie_largest_candidate_rule(t, p, C), balanced(c.by_time)));
    }
}

TEST(LineBalancing, RefusalsInOrder) {
    const char* const TOO_LONG = "every task must fit within the cycle time";
    const struct {
        const char* what;
        RuntimeValue times;
        RuntimeValue precedence;
        double cycle_time;
        const char* message;
    } cases[] = {
        {"one task", floats({5}), rows({{1, 2}}), 8, "task_times needs at least 2 values"},
        {"301 tasks", floats(std::vector<double>(301, 1.0)), rows({{1, 2}}), 8,
         "task_times takes at most 300 values"},
        {"a task time 0", floats({5, 0}), rows({{1, 2}}), 8,
         "every value of task_times must be positive"},
        {"cycle time 0", floats({5, 3}), rows({{1, 2}}), 0, "cycle_time must be positive"},
        {"task 3 takes 9 at 8", floats({5, 3, 9}), rows({{1, 2}, {2, 3}}), 8, TOO_LONG},
        {"a hair past the cycle time as typed", floats({10.000000000005, 5}), rows({{1, 2}}), 10,
         TOO_LONG},
        {"beyond the cycle time", floats({10.00000000002, 5}), rows({{1, 2}}), 10, TOO_LONG},
        {"the long task before a faulty row", floats({5, 9}), rows({{1, 1}}), 8, TOO_LONG},
        {"a cycle", floats({5, 3, 4}), rows({{1, 2}, {2, 3}, {3, 1}}), 8,
         "the precedence relations contain a cycle"},
        {"a faulty row", floats({5, 3, 4}), rows({{1, 4}}), 8,
         "each precedence row [a, b] names two different task numbers (a before b)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Expect want = err(ExceptionKind::Value, c.message);
        EXPECT_TRUE(
            matches(ie_ranked_positional_weight(c.times, c.precedence, F(c.cycle_time)), want));
        EXPECT_TRUE(
            matches(ie_largest_candidate_rule(c.times, c.precedence, F(c.cycle_time)), want));
    }
}

// Weights equal as shown tie, whatever their last bits: 0.6 and 0.2 + 0.4
// (0.6000000000000001) go to the lower task number first.
TEST(LineBalancing, WeightsEqualInDecimalsTie) {
    const ko::py::RuntimeResult r =
        ie_ranked_positional_weight(floats({0.6, 0.2, 0.4}), rows({{2, 3}}), F(0.6));
    ASSERT_TRUE(r);
    const std::string text = describe(*r);
    EXPECT_NE(text.find(describe(ints({1, 2, 2}))), std::string::npos) << text;
}

// Every pair of tasks ordered: each task is followed by all later ones, so
// its weight is the sum of its own and every later time.
TEST(LineBalancing, EveryPairOrdered) {
    const std::size_t n = 40;
    std::vector<double> times;
    std::vector<std::vector<double>> pairs;
    for (std::size_t i = 0; i < n; ++i) {
        times.push_back(static_cast<double>(i % 5 + 1));
        for (std::size_t j = i + 1; j < n; ++j)
            pairs.push_back({static_cast<double>(i + 1), static_cast<double>(j + 1)});
    }
    std::vector<double> weights(n);
    double after = 0.0;
    for (std::size_t i = n; i-- > 0;)
        weights[i] = after += times[i];
    const ko::py::RuntimeResult r = ie_ranked_positional_weight(floats(times), rows(pairs), F(8));
    ASSERT_TRUE(r);
    const std::string text = describe(*r);
    EXPECT_NE(text.find(describe(floats(weights))), std::string::npos) << text;
}

}  // namespace
}  // namespace ie::procedures
