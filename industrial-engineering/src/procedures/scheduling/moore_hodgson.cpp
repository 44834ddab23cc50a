#include "procedures/scheduling/moore_hodgson.h"

#include "procedures/numeric_helpers.h"
#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/scheduling/job_lists.h"
#include "procedures/val_list.h"

namespace ie::procedures {

namespace {

// The exponent of the longest time once scaled: 500 times 2^1014 stays below
// the largest double, and smaller times keep as many bits as they can.
constexpr int LARGEST_SCALED_EXPONENT = 1013;

// The scheduled job with the largest processing time, the lower job number
// among equal times, wherever it stands in `scheduled`.
Val longest_job(const Val& scheduled, const Val& p) {
    const Items jobs = items(scheduled);
    if (!jobs) return jobs.failure();
    Val longest = item(scheduled, 0);
    for (const Val& k : jobs) {
        const Val longer = item(p, longest) < item(p, k);
        if (!longer) return longer;
        if (is_true(longer)) {
            longest = k;
            continue;
        }
        if (!is_true(eq(item(p, k), item(p, longest)))) continue;
        const Val lower = k < longest;
        if (!lower) return lower;
        if (is_true(lower)) longest = k;
    }
    return longest;
}

// One pass over the due-date order E: each job added, and whenever it ends
// late (exactly on its due date is on time) the longest scheduled job set
// aside. The pair (scheduled, late); `t` ends as the running total.
Val drop_late_jobs(const Items& E, const Val& p, const Val& d, Val& t) {
    Val scheduled = empty_list();
    Val late = empty_list();
    for (const Val& j : E) {
        if (const Val added = append(scheduled, j); !added) return added;
        t = t + item(p, j);
        const Val ends_late = item(d, j) < t;
        if (!ends_late) return ends_late;
        if (!is_true(ends_late)) continue;
        const Val longest = longest_job(scheduled, p);
        if (const Val removed = method(scheduled, "remove", {longest}); !removed) return removed;
        t = t - item(p, longest);
        if (!t) return t;
        if (const Val added = append(late, longest); !added) return added;
    }
    return tuple_of({scheduled, late});
}

}  // namespace

// Letters: p processing times, d due dates, E the due-date order, t the
// completion time of the last scheduled job, a plain float total raised and
// lowered as jobs come and go, never summed afresh.
ko::py::RuntimeResult ie_moore_hodgson(ko::py::RuntimeValue processing_times,
                                       ko::py::RuntimeValue due_dates) {
    const Val jobs = check_jobs(processing_times, due_dates, 500);
    if (!jobs) return jobs.result();
    const Val p = item(jobs, 0);
    const Val d = item(jobs, 1);

    const Items E = items(sorted(job_positions(p), key_value_asc(d)));
    if (!E) return E.failure();
    Val t = 0.0;
    Val pass = drop_late_jobs(E, p, d, t);
    // A total past the largest double would make every later job late: the
    // same pass on times and due dates scaled by one power of two, which keeps
    // every comparison, just enough that no total of 500 jobs passes it.
    if (pass && overflowed({&t})) {
        const int k = magnitude_exponent(p) - LARGEST_SCALED_EXPONENT;
        t = 0.0;
        pass = drop_late_jobs(E, scaled_down(p, k), scaled_down(d, k), t);
    }
    if (!pass) return pass.result();
    const Val scheduled = item(pass, 0);
    const Val late = item(pass, 1);

    const Val late_jobs = sorted(job_numbers(late));
    const Val on_time_jobs = job_numbers(scheduled);
    return finish({
        {"number_late", len(late)},
        {"late_jobs", late_jobs},
        {"on_time_jobs", on_time_jobs},
        {"sequence", on_time_jobs + late_jobs},
    });
}

}  // namespace ie::procedures
