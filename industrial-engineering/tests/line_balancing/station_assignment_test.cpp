// The precedence graph and the station filling on their own: predecessor
// lists, faulty rows and cycles, and the first-fit-by-priority rule with its
// margin, its passing over and its ties.
#include "procedures/line_balancing/station_assignment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "procedures/val_list.h"
#include "py/list_value.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<RuntimeValue> items;
    for (double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

RuntimeValue ints(std::initializer_list<std::int64_t> xs) {
    std::vector<RuntimeValue> items;
    for (std::int64_t x : xs)
        items.push_back(I(x));
    return ko::py::new_list_value(std::move(items));
}

// Rows [a, b] as the dispatcher delivers a matrix: lists of floats.
RuntimeValue rows(std::initializer_list<std::initializer_list<double>> pairs) {
    std::vector<RuntimeValue> items;
    for (auto pair : pairs)
        items.push_back(floats(pair));
    return ko::py::new_list_value(std::move(items));
}

const char* const FAULTY_ROW =
    "each precedence row [a, b] names two different task numbers (a before b)";

TEST(PredecessorLists, ListsFaultyRowsAndCycles) {
    const struct {
        const char* what;
        std::int64_t n;
        RuntimeValue precedence;
        Expect want;
    } cases[] = {
        {"a repeated row adds nothing", 8,
         rows({{1, 3}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 6}, {6, 7}, {7, 8}}),
         ok(L({L({}), L({}), L({I(0)}), L({I(1)}), L({I(2)}), L({I(3), I(4)}), L({I(5)}),
               L({I(6)})}))},
        {"predecessors in the order their rows appear", 3, rows({{2, 3}, {1, 3}}),
         ok(L({L({}), L({}), L({I(1), I(0)})}))},
        {"a task named in no row", 3, rows({{1, 2}}), ok(L({L({}), L({I(0)}), L({})}))},
        {"[2, 2]", 8, rows({{2, 2}}), err(ExceptionKind::Value, FAULTY_ROW)},
        {"[0, 1]", 8, rows({{0, 1}}), err(ExceptionKind::Value, FAULTY_ROW)},
        {"[1, 9] of 8 tasks", 8, rows({{1, 9}}), err(ExceptionKind::Value, FAULTY_ROW)},
        {"[1.5, 2]", 8, rows({{1.5, 2}}), err(ExceptionKind::Value, FAULTY_ROW)},
        {"[-1, 2]", 8, rows({{-1, 2}}), err(ExceptionKind::Value, FAULTY_ROW)},
        {"a cycle of three", 3, rows({{1, 2}, {2, 3}, {3, 1}}),
         err(ExceptionKind::Value, "the precedence relations contain a cycle")},
        {"a faulty row before the cycle test", 4, rows({{1, 2}, {2, 1}, {4, 4}}),
         err(ExceptionKind::Value, FAULTY_ROW)},
        {"no rows", 2, L({}), err(ExceptionKind::Value, "precedence needs at least 1 rows")},
        {"not a matrix", 2, L({F(1), F(2)}),
         err(ExceptionKind::Value, "precedence must be a matrix (a list of rows)")},
        {"three columns", 3, rows({{1, 2, 3}}),
         err(ExceptionKind::Value, "precedence must have 2 columns")},
        {"ragged rows", 3, rows({{1, 2}, {3}}),
         err(ExceptionKind::Value, "precedence must be rectangular (rows of equal length)")},
        {"a bool", 3, L({L({B(true), F(2)})}),
         err(ExceptionKind::Value, "precedence must be a finite number")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(matches(predecessor_lists(I(c.n), c.precedence).result(), c.want));
    }
}

struct Stations {
    std::int64_t stations;
    std::vector<std::int64_t> assignment;
    std::vector<double> station_times;
    double efficiency;
    double idle_time;
    std::int64_t minimum_stations;
};

// The dict as assign_stations leaves it, unfinished: its floats unrounded.
Expect unfinished(const Stations& s) {
    std::vector<RuntimeValue> assignment, times;
    for (std::int64_t a : s.assignment)
        assignment.push_back(I(a));
    for (double t : s.station_times)
        times.push_back(F(t));
    return ok(D({{S("stations"), I(s.stations)},
                 {S("assignment"), ko::py::new_list_value(std::move(assignment))},
                 {S("station_times"), ko::py::new_list_value(std::move(times))},
                 {S("efficiency"), F(s.efficiency)},
                 {S("idle_time"), F(s.idle_time)},
                 {S("minimum_stations"), I(s.minimum_stations)}}));
}

TEST(AssignStations, FirstFitByPriority) {
    const struct {
        const char* what;
        RuntimeValue times;
        RuntimeValue precedence;
        double cycle_time;
        RuntimeValue priority;
        Stations want;
    } cases[] = {
        // Task 5 is ready and ranks above task 2 but does not fit after
        // tasks 1 and 3: task 2 is taken instead.
        {"passing over",
         floats({2, 3, 4, 3, 6, 4, 2, 3}),
         rows({{1, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 6}, {6, 7}, {7, 8}}),
         10,
         ints({2, 5, 7, 4, 8, 6, 1, 3}),
         {3, {1, 1, 1, 2, 2, 3, 3, 3}, {9.0, 9.0, 9.0}, 0.9, 3.0, 3}},
        {"a load equal to the cycle time fits",
         floats({6, 4, 5, 5}),
         rows({{2, 3}, {3, 4}}),
         10,
         ints({4, 1, 3, 2}),
         {2, {1, 1, 2, 2}, {10.0, 10.0}, 1.0, 0.0, 2}},
        // Typed 0.1 + 0.2 is 0.3: the station is full, with no idle time; the
        // efficiency stays the doubles' ratio.
        {"typed tasks that fill the cycle time fit",
         floats({0.1, 0.2}),
         rows({{1, 2}}),
         0.3,
         ints({2, 1}),
         {1, {1, 1}, {0.3}, 1.0000000000000002, 0.0, 1}},
        // Typed 1.0000000000001 is past the cycle time 1: the second task opens
        // a station; the minimum stays 1 by the whole-number rule.
        {"typed tasks that overfill the cycle time by a last digit",
         floats({0.5, 0.5000000000001}),
         rows({{1, 2}}),
         1.0,
         ints({2, 1}),
         // The typed work is a ten-trillionth of a cycle past 1: 2 stations at least.
         {2, {1, 2}, {0.5, 0.5000000000001}, 0.50000000000005, 0.9999999999999, 2}},
        {"equal priorities: task 1 before task 3",
         floats({2, 2, 2}),
         rows({{1, 2}}),
         4,
         ints({1, 1, 1}),
         {2, {1, 1, 2}, {4.0, 2.0}, 0.75, 2.0, 2}},
        {"a higher priority for task 3",
         floats({2, 2, 2}),
         rows({{1, 2}}),
         4,
         ints({1, 1, 2}),
         {2, {1, 2, 1}, {4.0, 2.0}, 0.75, 2.0, 2}},
        // A task follows its last predecessor into the same station.
        {"a chain in one station",
         floats({1, 1, 1}),
         rows({{1, 2}, {2, 3}}),
         3,
         ints({1, 2, 3}),
         {1, {1, 1, 1}, {3.0}, 1.0, 0.0, 1}},
        // The typed total 30.000000001 is a billionth of a cycle past 3.
        {"minimum stations on the typed work",
         floats({10, 10, 5.000000001, 5}),
         rows({{1, 2}}),
         10,
         ints({4, 3, 2, 1}),
         {4, {1, 2, 3, 4}, {10.0, 10.0, 5.000000001, 5.0}, 0.750000000025, 9.999999999, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Val predecessors = predecessor_lists(len(c.times), c.precedence);
        ASSERT_TRUE(predecessors.ok());
        EXPECT_TRUE(
            matches(assign_stations(c.times, predecessors, F(c.cycle_time), c.priority).result(),
                    unfinished(c.want)));
    }
}

}  // namespace
}  // namespace ie::procedures
