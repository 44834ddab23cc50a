#include "procedures/scheduling/moore_hodgson.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/scheduling/job_lists.h"
#include "procedures/val_list.h"

namespace ie::procedures {

namespace {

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
    Val scheduled = empty_list();
    Val t = 0.0;
    Val late = empty_list();
    for (const Val& j : E) {
        if (const Val added = append(scheduled, j); !added) return added.result();
        t = t + item(p, j);
        // Ending exactly on the due date is on time.
        const Val ends_late = item(d, j) < t;
        if (!ends_late) return ends_late.result();
        if (!is_true(ends_late)) continue;
        const Val longest = longest_job(scheduled, p);
        if (const Val removed = method(scheduled, "remove", {longest}); !removed)
            return removed.result();
        t = t - item(p, longest);
        if (!t) return t.result();
        if (const Val added = append(late, longest); !added) return added.result();
    }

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
