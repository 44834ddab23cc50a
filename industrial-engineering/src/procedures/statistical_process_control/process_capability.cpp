#include "procedures/statistical_process_control/process_capability.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"

namespace ie::procedures {
namespace {

bool given(const ko::py::RuntimeValue& limit) {
    return !limit.is(ko::py::Kind::None);
}

}  // namespace

// P(X < LSL) + P(X > USL) for X ~ N(mean, sd^2); an absent limit adds 0.0.
ko::py::RuntimeResult ie_fraction_nonconforming(ko::py::RuntimeValue mean, ko::py::RuntimeValue sd,
                                                ko::py::RuntimeValue lsl,
                                                ko::py::RuntimeValue usl) {
    InputChecks check;
    const Val mu = check.finite("mean", mean);
    const Val sigma = check.positive("sd", sd);
    if (check.failed()) return check.failure();
    if (!check.require(ko::py::bool_value(given(lsl) || given(usl)),
                       "give at least one specification limit"))
        return check.failure();

    Val below = 0.0;
    Val lower = ko::py::none_value();
    if (given(lsl)) {
        lower = check.finite("lsl", lsl);
        if (check.failed()) return check.failure();
        below = normal_cdf((lower - mu) / sigma);
    }
    Val above = 0.0;
    Val upper = ko::py::none_value();
    if (given(usl)) {
        upper = check.finite("usl", usl);
        if (check.failed()) return check.failure();
        // The upper tail itself, not 1 - P(X <= USL): far out it keeps its digits.
        above = normal_upper_tail((upper - mu) / sigma);
    }
    if (given(lsl) && given(usl) &&
        !check.require(lower < upper, "the upper specification limit must exceed the lower one"))
        return check.failure();

    const Val fraction = below + above;
    return finish({
        {"fraction_out", fraction},
        {"below_lsl", below},
        {"above_usl", above},
        {"ppm", fraction * 1000000.0},
        {"yield", 1 - fraction},
    });
}

}  // namespace ie::procedures
