#include "procedures/work_measurement/time_standards.h"

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/str_value.h"

namespace ie::procedures {

namespace {

// The standard time in long double, each output rounded once.
ko::py::RuntimeResult standard_past_range(const Val& times, long double rating,
                                          long double allowance, bool on_job) {
    const Items observed = items(times);
    if (!observed) return observed.failure();
    long double total = 0;
    for (const Val& t : observed)
        total += wide(t);
    const long double mean = total / observed.size();
    const long double normal = mean * rating;
    return finish({
        {"standard_time", narrow(on_job ? normal * (1 + allowance) : normal / (1 - allowance))},
        {"normal_time", narrow(normal)},
        {"mean_observed_time", narrow(mean)},
    });
}

}  // namespace

ko::py::RuntimeResult ie_standard_time(ko::py::RuntimeValue observed_times,
                                       ko::py::RuntimeValue rating, ko::py::RuntimeValue allowance,
                                       ko::py::RuntimeValue basis) {
    InputChecks check;
    const Val times = check.list("observed_times", observed_times, 1, 10000, true, false);
    const Val PR = check.positive("rating", rating);
    // From just below 0 (so 0 and -0.0 pass) to just below 1.
    const Val A = check.fraction("allowance", allowance, -1e-300, 1.0);
    if (check.failed()) return check.failure();
    // Texts compare byte for byte: "Job" or "job " is no basis.
    const Val job = ko::py::new_str_value("job");
    const Val shift = ko::py::new_str_value("shift");
    if (!check.require(contains(tuple_of({job, shift}), basis),
                       "basis is 'job' (allowance as a fraction of normal time) or 'shift' (of "
                       "the workday)"))
        return check.failure();

    const Val total = sum(times);
    const Val mean = total / len(times);
    const Val normal = mean * PR;
    // On a job basis the allowance is added to the normal time; on a shift
    // basis it is a share of the workday, so the work fills only 1 - A of it.
    const bool on_job = is_true(eq(basis, job));
    const Val standard = on_job ? normal * (1 + A) : normal / (1 - A);
    // Times near the largest double can take their sum past it, or a rating
    // the normal time: those are taken again in long double.
    if (left_normal_range({&total, &mean, &normal, &standard}))
        return standard_past_range(times, wide(PR), wide(A), on_job);
    return finish({
        {"standard_time", standard},
        {"normal_time", normal},
        {"mean_observed_time", mean},
    });
}

ko::py::RuntimeResult ie_oee(ko::py::RuntimeValue planned_time, ko::py::RuntimeValue downtime,
                             ko::py::RuntimeValue ideal_cycle_time,
                             ko::py::RuntimeValue total_count, ko::py::RuntimeValue good_count) {
    InputChecks check;
    const Val T = check.positive("planned_time", planned_time);
    const Val D = check.nonnegative("downtime", downtime);
    const Val ct = check.positive("ideal_cycle_time", ideal_cycle_time);
    const Val n = check.positive("total_count", total_count);
    const Val good = check.nonnegative("good_count", good_count);
    if (check.failed()) return check.failure();
    if (!check.require(D < T, "downtime must be less than the planned time") ||
        !check.require(good <= n, "good count cannot exceed the total count"))
        return check.failure();

    const Val run = T - D;
    const Val made = ct * n;
    Val performance = made / run;
    // Two tiny factors whose product falls below the normal range while a
    // short run time brings the performance back into it.
    if (left_normal_range({&made})) performance = narrow(wide(ct) * wide(n) / wide(run));
    // A performance a hair above 1 is rounding, not a count the machine could not make.
    if (!check.require(performance <= 1 + Val(1e-9),
                       "the count exceeds what the ideal cycle time allows in the run time"))
        return check.failure();

    const Val availability = run / T;
    const Val quality = good / n;
    return finish({
        {"oee", (availability * performance) * quality},
        {"availability", availability},
        {"performance", performance},
        {"quality", quality},
        {"run_time", run},
    });
}

ko::py::RuntimeResult ie_capacity_utilization(ko::py::RuntimeValue design_capacity,
                                              ko::py::RuntimeValue effective_capacity,
                                              ko::py::RuntimeValue actual_output) {
    InputChecks check;
    const Val design = check.positive("design_capacity", design_capacity);
    const Val effective = check.positive("effective_capacity", effective_capacity);
    const Val actual = check.nonnegative("actual_output", actual_output);
    if (check.failed()) return check.failure();
    if (!check.require(effective <= design, "effective capacity cannot exceed design capacity"))
        return check.failure();

    return finish({
        {"utilization", actual / design},
        {"efficiency", actual / effective},
        {"effective_share", effective / design},
    });
}

}  // namespace ie::procedures
