// Takt time and line efficiency: worked examples to the last digit, the
// rounding margins, and every refusal in its order.
#include "procedures/line_balancing/takt_and_efficiency.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "py/list_value.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;

// The shape of the answer follows the third argument: with N() the dict has cycle_time and
// output_rate alone, with a number it gains the two station counts. In the worked example 480 / 60
// gives a cycle of 8, 30 / 8 is 3.75 exact stations, and the ceiling is 4. Expected floats carry
// at most 12 significant digits, so 1 / 3 is written 0.333333333333.
TEST(TaktTime, CycleTimesStationsAndRefusals) {
    // The total comes as a ready-made RuntimeValue, while the other two are doubles wrapped by F,
    // because rows need to pass N() for no total and S("30") for a value of the wrong kind.
    const auto run = [](double available, double demand, ko::py::RuntimeValue total) {
        // Captured by copy, since the closure is returned and outlives the parameters of run; a
        // capture by reference would dangle.
        return [=] { return ie_takt_time(F(available), F(demand), total); };
    };
    // The minimum is the ceiling of the unrounded quotient, not of the exact_stations shown beside
    // it: work far below the cycle time shows 0.0 stations yet needs 1. Refusals go in argument
    // order, so the row with all three inputs bad is refused for available_time alone. BIG takes
    // its expected ceiling as text because 26 digits do not fit a 64-bit integer.
    check_rows({
        {"worked example", run(480, 60, F(30)),
         ok(D({{S("cycle_time"), F(8.0)},
               {S("output_rate"), F(0.125)},
               {S("minimum_stations"), I(4)},
               {S("exact_stations"), F(3.75)}}))},
        {"no total task time: two outputs", run(450, 900, N()),
         ok(D({{S("cycle_time"), F(0.5)}, {S("output_rate"), F(2.0)}}))},
        // The typed work is 3 cycles and 1.25e-11 of one: a fourth station.
        {"a typed count a hair past a whole one", run(480, 60, F(24.0000000001)),
         ok(D({{S("cycle_time"), F(8.0)},
               {S("output_rate"), F(0.125)},
               {S("minimum_stations"), I(4)},
               {S("exact_stations"), F(3.00000000001)}}))},
        // The rate is a division of its own: 1 / (1 / 3) would be 3.0000000000000004.
        {"output rate not the reciprocal", run(1, 3, N()),
         ok(D({{S("cycle_time"), F(0.333333333333)}, {S("output_rate"), F(3.0)}}))},
        {"demand 0", run(480, 0, F(30)), refused("demand must be positive")},
        {"available time 0 first", run(0, 0, F(-1)), refused("available_time must be positive")},
        {"negative total after valid inputs", run(480, 60, F(-30)),
         refused("total_task_time must be positive")},
        {"a total that is no number", run(480, 60, S("30")),
         refused("total_task_time must be a finite number")},
        // total / C = 5e-324 / 4.8e302: below the smallest double, yet one station.
        // 2.1 / 0.7 is 3.0000000000000004 in doubles, 3 as typed.
        {"a typed count exactly whole", run(0.7, 1, F(2.1)),
         ok(D({{S("cycle_time"), F(0.7)},
               {S("output_rate"), F(1.42857142857)},
               {S("minimum_stations"), I(3)},
               {S("exact_stations"), F(3.0)}}))},
        // 1e20 x 1e5 / 0.3 is 33333333333333333333333333 and a third cycles,
        // far past a machine integer; the double of the quotient is
        // 33333333333333330626609152.
        {"a count past a machine integer is its own ceiling", run(0.3, 1e5, F(1e20)),
         ok(D({{S("cycle_time"), F(3e-06)},
               {S("output_rate"), F(333333.333333)},
               {S("minimum_stations"), BIG("33333333333333333333333334")},
               {S("exact_stations"), F(3.33333333333e+25)}}))},
        {"work far below the cycle time", run(480, 1e-300, F(5e-324)),
         ok(D({{S("cycle_time"), F(4.8e302)},
               {S("output_rate"), F(2.08333333333e-303)},
               {S("minimum_stations"), I(1)},
               {S("exact_stations"), F(0.0)}}))},
    });
}

// Whole numbers become float values too, so 45 and 1.5 reach the body as the same kind. An empty
// list is allowed and is how the row without tasks is built.
ko::py::RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<ko::py::RuntimeValue> items;
    for (double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

// The expected answer of an accepted line follows from its total and its capacity N x C. In the
// worked example the tasks sum to 4.5 and 4 x 1.5 is 6, so efficiency is 0.75, delay 0.25 and idle
// time 1.5. The minimum is the ceiling of total / C whatever N is: 220 / 60 gives 4 though 5
// stations are offered. The four doubles are adjacent, so a swapped pair still compiles.
Expect line(double efficiency, double delay, double idle, double total, std::int64_t minimum) {
    return ok(D({{S("efficiency"), F(efficiency)},
                 {S("balance_delay"), F(delay)},
                 {S("idle_time"), F(idle)},
                 {S("total_task_time"), F(total)},
                 {S("minimum_stations"), I(minimum)}}));
}

// Single tasks are tested against the cycle time before the sum is tested against the stations.
// With 0.5, 2.2 and 0.8 at 1.5 on one station both tests would fail, as 2.2 and the total 3.5 each
// exceed 1.5, and the task's message is the one expected.
TEST(LineEfficiency, MeasuresAndRefusals) {
    // The station count is a RuntimeValue so that a row can pass the float 2.5 and meet the
    // whole-number refusal.
    const auto run = [](ko::py::RuntimeValue t, double C, ko::py::RuntimeValue N) {
        return [=] { return ie_line_efficiency(t, F(C), N); };
    };
    // One value past the limit of 1000. The total of 1001 would not fit 4 stations of 1.5 either,
    // so the expected message also shows that the count is tested before the total.
    std::vector<ko::py::RuntimeValue> many(1001, F(1.0));
    const ko::py::RuntimeValue too_many = ko::py::new_list_value(std::move(many));
    // In the last row the efficiency, 4.5e-300 / 4e300, underflows to 0.0 and the delay becomes
    // 1.0, yet the minimum stays 1 because there is work to do.
    check_rows({
        {"worked example", run(floats({0.5, 1.2, 0.8, 0.4, 1, 0.6}), 1.5, I(4)),
         line(0.75, 0.25, 1.5, 4.5, 3)},
        {"45 ... 40 at 60 on 5", run(floats({45, 30, 50, 20, 35, 40}), 60, I(5)),
         line(0.733333333333, 0.266666666667, 80.0, 220.0, 4)},
        {"a load equal to the capacity", run(floats({1.5, 1.5}), 1.5, I(2)),
         line(1.0, 0.0, 0.0, 3.0, 2)},
        // The binary total 0.30000000000000004 is the typed 0.3 exactly.
        {"a line the typed tasks fill", run(floats({0.1, 0.2}), 0.3, I(1)),
         line(1.0, 0.0, 0.0, 0.3, 1)},
        {"a line filled to 16 digits", run(floats({1.232, 6.523, 0.724, 5.831, 4.037, 3.154, 1.239}),
                                             7.58, I(3)),
         line(1.0, 0.0, 0.0, 22.74, 3)},
        {"a task over by its last typed digit", run(floats({0.30000000000001}), 0.3, I(1)),
         refused("every task must fit within the cycle time")},
        {"a total over by its last typed digit", run(floats({0.1, 0.20000000000001}), 0.3, I(1)),
         refused("the stations cannot hold the total work at this cycle time")},
        {"a task equal to the cycle time", run(floats({1.5, 0.5}), 1.5, I(2)),
         line(0.666666666667, 0.333333333333, 1.0, 2.0, 2)},
        {"a task beyond the cycle time", run(floats({1.500000000002, 0.5}), 1.5, I(2)),
         refused("every task must fit within the cycle time")},
        {"the task before the total", run(floats({0.5, 2.2, 0.8}), 1.5, I(1)),
         refused("every task must fit within the cycle time")},
        {"a total beyond the stations", run(floats({1.5, 1.5, 0.1}), 1.5, I(2)),
         refused("the stations cannot hold the total work at this cycle time")},
        {"1001 tasks", run(too_many, 1.5, I(4)), refused("task_times takes at most 1000 values")},
        {"no tasks", run(floats({}), 1.5, I(4)), refused("task_times needs at least 1 values")},
        {"a task time 0", run(floats({0.5, 0}), 1.5, I(4)),
         refused("every value of task_times must be positive")},
        {"stations 0", run(floats({0.5}), 1.5, I(0)), refused("stations must be at least 1")},
        {"stations 10001", run(floats({0.5}), 1.5, I(10001)),
         refused("stations must be at most 10000")},
        {"stations 2.5", run(floats({0.5}), 1.5, F(2.5)),
         refused("stations must be a whole number")},
        {"cycle time 0", run(floats({0.5}), 0, I(1)), refused("cycle_time must be positive")},
        // total / C = 4.5e-600 is below the smallest double, yet one station.
        {"work far below the cycle time",
         run(floats({5e-301, 1.2e-300, 8e-301, 4e-301, 1e-300, 6e-301}), 1e300, I(4)),
         line(0.0, 1.0, 4e300, 4.5e-300, 1)},
    });
}

}  // namespace
}  // namespace ie::procedures
