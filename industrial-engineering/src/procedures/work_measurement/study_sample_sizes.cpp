#include "procedures/work_measurement/study_sample_sizes.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

namespace {

// The z of a two-sided confidence level c: 1 - c, halved, taken from 1.
Val two_sided_z(const Val& c) {
    return normal_quantile(1 - ((1 - c) / 2));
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
    const Val exact = (((z * z) * p) * (1 - p)) / (h * h);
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
    const Val exact = pow((z * s) / (h * x_bar), 2);
    return finish({
        {"sample_size", observations_needed(exact)},
        {"exact", exact},
        {"z", z},
    });
}

}  // namespace ie::procedures
