#include "procedures/scheduling/moore_hodgson.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/scheduling/job_lists.h"
#include "procedures/typed_decimal.h"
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

// The values of the lists of floats p and d as typed, in one unit: the first
// n for p, the next n for d (none where a list is not all floats).
TypedUnits typed(const Val& p, const Val& d) {
    const std::optional<FloatList> times = FloatList::read(p);
    const std::optional<FloatList> due = FloatList::read(d);
    if (!times || !due) return {};
    std::vector<double> both(times->values().begin(), times->values().end());
    both.insert(both.end(), due->values().begin(), due->values().end());
    return TypedUnits::of(both);
}

// One pass over the due-date order E: each job added, and whenever it ends
// late (exactly on its due date is on time) the longest scheduled job set
// aside. The pair (scheduled, late).
Val drop_late_jobs(const Items& E, const Val& p, const Val& d) {
    const TypedUnits typed_jobs = typed(p, d);
    const std::vector<mpz_class>& units = typed_jobs.units;
    const std::size_t n = E.size();
    if (units.size() != 2 * n)
        return ko::py::raise(ko::py::ExceptionKind::Type, "job lists take floats");
    const auto at = [](const Val& k) { return static_cast<std::size_t>(k.value().as_int()); };
    mpz_class t = 0;
    Val scheduled = empty_list();
    Val late = empty_list();
    for (const Val& j : E) {
        if (const Val added = append(scheduled, j); !added) return added;
        t += units[at(j)];
        if (!(units[n + at(j)] < t)) continue;
        const Val longest = longest_job(scheduled, p);
        if (!longest) return longest;
        if (const Val removed = method(scheduled, "remove", {longest}); !removed) return removed;
        t -= units[at(longest)];
        if (const Val added = append(late, longest); !added) return added;
    }
    return tuple_of({scheduled, late});
}

}  // namespace

// Letters: p processing times, d due dates, E the due-date order, t the
// completion time of the last scheduled job, the sum of the scheduled jobs'
// times as typed, raised and lowered as jobs come and go: a job that ends
// exactly on its typed due date is on time.
ko::py::RuntimeResult ie_moore_hodgson(ko::py::RuntimeValue processing_times,
                                       ko::py::RuntimeValue due_dates) {
    const Val jobs = check_jobs(processing_times, due_dates, 500);
    if (!jobs) return jobs.result();
    const Val p = item(jobs, 0);
    const Val d = item(jobs, 1);

    const Items E = items(sorted(job_positions(p), key_value_asc(d)));
    if (!E) return E.failure();
    const Val pass = drop_late_jobs(E, p, d);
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
