#include "procedures/learning_curves/curve_estimation.h"

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"
#include "py/comparison.h"
#include "py/power.h"

namespace ie::procedures {

namespace {

// a ** b (no step).
Val pow(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return ko::py::value_pow(a.value(), b.value());
}

}  // namespace

ko::py::RuntimeResult ie_learning_rate_from_two_units(ko::py::RuntimeValue unit1,
                                                      ko::py::RuntimeValue time1,
                                                      ko::py::RuntimeValue unit2,
                                                      ko::py::RuntimeValue time2) {
    InputChecks check;
    // Both unit numbers first, then both times: not the order of the inputs.
    const Val n1 = check.positive("unit1", unit1);
    const Val n2 = check.positive("unit2", unit2);
    const Val t1 = check.positive("time1", time1);
    const Val t2 = check.positive("time2", time2);
    if (check.failed()) return check.failure();
    if (!check.require(ko::py::bool_value(!ko::py::value_eq(n1.value(), n2.value())),
                       "the two unit numbers must differ"))
        return check.failure();

    const Val b = math_call("log", t2 / t1) / math_call("log", n2 / n1);
    return finish({
        {"learning_rate", pow(2.0, b)},
        {"exponent", b},
        {"first_unit_time", t1 / pow(n1, b)},
    });
}

}  // namespace ie::procedures
