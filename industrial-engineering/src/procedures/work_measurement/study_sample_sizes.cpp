#include "procedures/work_measurement/study_sample_sizes.h"

#include <cmath>
#include <numbers>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// The z of a two-sided confidence level c: 1 - c, halved, taken from 1. A
// level below half a unit in the last place of 1 leaves 1 - c at 1 and z at 0;
// there z is c sqrt(pi/2), the first term of its series (the next is pi c^2 / 12
// times it, far below the last digit).
bool below_one_ulp(const Val& c) {
    return c && c.value().is(ko::py::Kind::Float) && 1.0 - c.value().as_float() == 1.0;
}

long double series_z(const Val& c) {
    return wide(c) * std::sqrt(std::numbers::pi_v<long double> / 2);
}

Val two_sided_z(const Val& c) {
    if (below_one_ulp(c)) return narrow(series_z(c));
    return normal_quantile(1 - ((1 - c) / 2));
}

// z for the long-double road: unrounded where it is below the normal range.
long double wide_z(const Val& c, const Val& z) {
    return below_one_ulp(c) ? series_z(c) : wide(z);
}

// The observations needed for an exact count that is above 0: at least one,
// even where the exact count underflows to 0.0.
Val observations_needed(const Val& exact) {
    const Val count = ceil_int(exact);
    if (count && count.value().is(ko::py::Kind::Int) && count.value().as_int() == 0) return 1;
    return count;
}

}  // namespace

ko::py::RuntimeResult ie_work_sampling_sample_size(ko::py::RuntimeValue proportion,
                                                   ko::py::RuntimeValue accuracy,
                                                   ko::py::RuntimeValue confidence) {
    InputChecks check;
    const Val p = check.fraction("proportion", proportion, 0.0, 1.0);
    const Val h = check.fraction("accuracy", accuracy, 0.0, 1.0);
    const Val c = check.fraction("confidence", confidence, 0.0, 1.0);
    if (check.failed()) return check.failure();

    const Val z = two_sided_z(c);
    // z times itself, not z squared: one step more, and the product's own rounding.
    const Val share = ((z * z) * p) * (1 - p);
    const Val spread = h * h;
    Val exact = share / spread;
    // A tiny proportion or accuracy takes the products below the normal range.
    if (left_normal_range({&z, &share, &spread, &exact})) {
        const long double zw = wide_z(c, z);
        const long double pw = wide(p);
        exact = narrow(zw * zw * pw * (1.0L - pw) / (wide(h) * wide(h)));
    }
    return finish({
        {"sample_size", observations_needed(exact)},
        {"exact", exact},
        {"z", z},
    });
}

ko::py::RuntimeResult ie_time_study_sample_size(ko::py::RuntimeValue mean, ko::py::RuntimeValue sd,
                                                ko::py::RuntimeValue accuracy,
                                                ko::py::RuntimeValue confidence) {
    InputChecks check;
    const Val x_bar = check.positive("mean", mean);
    const Val s = check.positive("sd", sd);
    const Val h = check.fraction("accuracy", accuracy, 0.0, 1.0);
    const Val c = check.fraction("confidence", confidence, 0.0, 1.0);
    if (check.failed()) return check.failure();

    const Val z = two_sided_z(c);
    // The accuracy is relative: h x-bar is the absolute half-width.
    const Val deviation = z * s;
    const Val half_width = h * x_bar;
    const Val ratio = deviation / half_width;
    Val exact = pow(ratio, 2);
    // A huge or tiny mean or deviation takes the products out of the normal range.
    if (left_normal_range({&z, &deviation, &half_width, &ratio, &exact})) {
        const long double r = wide_z(c, z) * wide(s) / (wide(h) * wide(x_bar));
        exact = narrow(r * r);
    }
    return finish({
        {"sample_size", observations_needed(exact)},
        {"exact", exact},
        {"z", z},
    });
}

}  // namespace ie::procedures
