// Takt time and line efficiency: worked examples to the last digit, the
// rounding margins, and every refusal in its order.
#include "procedures/line_balancing/takt_and_efficiency.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;

struct Row {
    const char* what;
    std::function<RuntimeResult()> run;
    Expect want;
};

void check_rows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.run(), row.want));
    }
}

Expect refused(const char* message) {
    return err(ExceptionKind::Value, message);
}

TEST(TaktTime, CycleTimesStationsAndRefusals) {
    const auto run = [](double available, double demand, ko::py::RuntimeValue total) {
        return [=] { return ie_takt_time(F(available), F(demand), total); };
    };
    check_rows({
        {"worked example", run(480, 60, F(30)),
         ok(D({{S("cycle_time"), F(8.0)},
               {S("output_rate"), F(0.125)},
               {S("minimum_stations"), I(4)},
               {S("exact_stations"), F(3.75)}}))},
        {"no total task time: two outputs", run(450, 900, N()),
         ok(D({{S("cycle_time"), F(0.5)}, {S("output_rate"), F(2.0)}}))},
        {"a whole count up to rounding noise", run(480, 60, F(24.0000000001)),
         ok(D({{S("cycle_time"), F(8.0)},
               {S("output_rate"), F(0.125)},
               {S("minimum_stations"), I(3)},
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
    });
}

}  // namespace
}  // namespace ie::procedures
