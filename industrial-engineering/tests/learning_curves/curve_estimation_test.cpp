// Learning-curve estimation: the two-point estimate and the log-log fit, worked
// examples to the last digit and the refusals in their order.
#include "procedures/learning_curves/curve_estimation.h"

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

// A ratio of the times or of the unit numbers past the float range (or
// subnormal), and a power of a far unit number that overflows while the first
// unit time stays in range: answered, against a 60-digit evaluation.
TEST(LearningRateFromTwoUnits, RatiosAtTheFloatLimits) {
    const auto run = [](double n1, double t1, double n2, double t2) {
        return [=] { return ie_learning_rate_from_two_units(F(n1), F(t1), F(n2), F(t2)); };
    };
    constexpr double DMAX = 1.7976931348623157e308;
    constexpr double TINY = 4.9406564584124654e-324;
    check_rows({
        {"time ratio underflows to 0", run(1, DMAX, 8, 1e-300),
         two_point(1.77185487042e-203, -673.526142822, 1.79769313486e+308)},
        {"time ratio overflows", run(1, 1e-300, 8, 1e308),
         two_point(4.64158883361e+202, 673.244093897, 1.0e-300)},
        {"subnormal time ratio", run(1, 100, 8, 1e-320),
         two_point(4.6415716089e-108, -356.553620872, 100.0)},
        {"unit ratio overflows", run(1e-300, 100, 1e308, 51.2),
         two_point(0.99966860968, -0.00047817440629, 71.8700055035)},
        {"unit ratio from a subnormal unit", run(TINY, 100, 8, 51.2),
         two_point(0.999378623354, -0.000896735640355, 51.2955621885)},
        {"power of the first unit overflows", run(1e300, 100, 8, 1e-310),
         two_point(2.06070810526, 1.04314016479, 1.14274824279e-311)},
        {"first unit time below the smallest double", run(DMAX, 100, 1e308, 51.2),
         two_point(2.20593604737, 1.14139096614, 0.0)},
    });
    // A first unit time past the largest double is no answer.
    EXPECT_TRUE(
        left_the_float_range(ie_learning_rate_from_two_units(F(DMAX), F(100), F(8), F(DMAX))));
}

ko::py::RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<ko::py::RuntimeValue> items;
    for (double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

Expect fit(double rate, double b, double first, double r_squared) {
    return ok(D({{S("learning_rate"), F(rate)},
                 {S("exponent"), F(b)},
                 {S("first_unit_time"), F(first)},
                 {S("r_squared"), F(r_squared)}}));
}

TEST(LearningCurveFit, FitsAndRefusals) {
    const auto run = [](std::initializer_list<double> units, std::initializer_list<double> times) {
        const ko::py::RuntimeValue u = floats(units), t = floats(times);
        return [=] { return ie_learning_curve_fit(u, t); };
    };
    check_rows({
        {"worked example", run({1, 2, 4, 8, 16}, {100, 82, 63, 52, 40}),
         fit(0.795483081455, -0.330096847625, 101.153671947, 0.997447162976)},
        {"5 ... 40", run({5, 10, 20, 40}, {60, 51, 44, 38}),
         fit(0.859167724413, -0.218988296983, 84.954961014, 0.999367454237)},
        {"points on a curve", run({1, 2, 4, 8}, {100, 80, 64, 51.2}),
         fit(0.8, -0.321928094887, 100.0, 1.0)},
        {"all times equal", run({1, 2, 4}, {50, 50, 50}), fit(1.0, 0.0, 50.0, 1.0)},
        // The mean of five logarithms of 7 is not exactly ln 7: the flat fit
        // must not come out as a slope of noise with an r_squared near 0.
        {"all times equal, five of them", run({1, 2, 4, 8, 16}, {7, 7, 7, 7, 7}),
         fit(1.0, 0.0, 7.0, 1.0)},
        {"times growing", run({1, 2}, {50, 60}), fit(1.2, 0.263034405834, 50.0, 1.0)},
        {"5 units and 4 times", run({1, 2, 4, 8, 16}, {100, 82, 63, 52}),
         refused("units and times must have the same number of values")},
        {"one value each", run({1}, {100}), refused("units needs at least 2 values")},
        {"a time 0", run({1, 2}, {100, 0}), refused("every value of times must be positive")},
        {"units checked first", run({0, 2}, {100, 0}),
         refused("every value of units must be positive")},
        {"two equal units", run({3, 3}, {60, 51}),
         refused("the unit numbers must not all be equal")},
        // Their logarithms' deviations are rounding noise whose squares do not sum to 0.
        {"five equal units", run({7, 7, 7, 7, 7}, {60, 51, 44, 38, 30}),
         refused("the unit numbers must not all be equal")},
    });
}

}  // namespace
}  // namespace ie::procedures
