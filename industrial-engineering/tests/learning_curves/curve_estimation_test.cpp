// Learning-curve estimation: the two-point estimate and the log-log fit, worked
// examples to the last digit and the refusals in their order.
#include "procedures/learning_curves/curve_estimation.h"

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

Expect two_point(double rate, double b, double first) {
    return ok(D(
        {{S("learning_rate"), F(rate)}, {S("exponent"), F(b)}, {S("first_unit_time"), F(first)}}));
}

TEST(LearningRateFromTwoUnits, EstimatesAndRefusals) {
    const auto run = [](double n1, double t1, double n2, double t2) {
        return [=] { return ie_learning_rate_from_two_units(F(n1), F(t1), F(n2), F(t2)); };
    };
    check_rows({
        {"worked example", run(1, 100, 8, 51.2), two_point(0.8, -0.321928094887, 100.0)},
        {"10, 40, 40, 27", run(10, 40, 40, 27),
         two_point(0.821583836258, -0.283520296362, 76.838749376)},
        {"observations swapped", run(8, 51.2, 1, 100), two_point(0.8, -0.321928094887, 100.0)},
        {"equal times: exponent 0, never -0", run(3, 50, 9, 50), two_point(1.0, 0.0, 50.0)},
        {"times growing: a rate above 1", run(1, 50, 2, 60), two_point(1.2, 0.263034405834, 50.0)},
        {"equal unit numbers", run(4, 100, 4, 51.2), refused("the two unit numbers must differ")},
        // The unit numbers come first, then the times.
        {"unit1 0 with unit2 bad too", run(0, 100, -1, 51.2), refused("unit1 must be positive")},
        {"unit2 before time1", run(1, 0, 0, 51.2), refused("unit2 must be positive")},
        {"time1 before time2", run(1, 0, 8, 0), refused("time1 must be positive")},
        {"time2", run(1, 100, 8, -3), refused("time2 must be positive")},
    });
}

}  // namespace
}  // namespace ie::procedures
