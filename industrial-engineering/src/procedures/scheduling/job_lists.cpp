#include "procedures/scheduling/job_lists.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/scheduling/exact_tardiness.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/list_value.h"
#include "py/value.h"

namespace ie::procedures {

namespace {

// The capability has no due dates.
bool is_none(const Val& due_dates) {
    return due_dates.ok() && due_dates.value().is(ko::py::Kind::None);
}

}  // namespace

Val check_jobs(const Val& processing_times, const Val& due_dates, std::int64_t max_jobs) {
    InputChecks check;
    const Val p = check.list("processing_times", processing_times, 1, max_jobs, true, false);
    if (check.failed()) return check.failure();
    if (is_none(due_dates)) return tuple_of({p, due_dates});
    const Val d = check.list("due_dates", due_dates, 1, max_jobs, false, true);
    if (check.failed()) return check.failure();
    if (!check.require(eq(len(d), len(p)),
                       "processing_times and due_dates must have the same number of values"))
        return check.failure();
    return tuple_of({p, d});
}

Val job_positions(const Val& xs) {
    const Val n = len(xs);
    if (!n) return n;
    return ko::py::new_list_value(range_list(1, 0, n.value().as_int()));
}

Val job_numbers(const Val& order) {
    const Items positions = items(order);
    if (!positions) return positions.failure();
    Val numbers = empty_list();
    for (const Val& j : positions)
        if (const Val added = append(numbers, j + 1); !added) return added;
    return numbers;
}

// Letters: p processing times, d due dates, C completion times, t the running
// completion time (a plain float total), S the sum of C, n the number of jobs,
// the due-date measures taken on the typed values.
Val schedule_metrics(const Val& order, const Val& processing_times, const Val& due_dates) {
    const Val& p = processing_times;
    const Items jobs = items(order);
    if (!jobs) return jobs.failure();

    Val t = 0.0;
    Val C = empty_list();
    for (const Val& j : jobs) {
        t = t + item(p, j);
        if (const Val added = append(C, t); !added) return added;
    }
    const Val n = len(order);
    const Val S = sum(C);
    const Val sequence = job_numbers(order);
    Val mean_flow_time = S / n;
    Val average_jobs = S / t;
    Val utilization = t / S;
    // Completion times whose sum is past the largest double while the makespan
    // is not: the three ratios of that sum taken in long double.
    if (t.ok() && overflowed({&S}) && !overflowed({&t})) {
        long double total = 0.0L;
        for (const Val& c : items(C))
            total += wide(c);
        mean_flow_time = narrow(total / wide(n));
        average_jobs = narrow(total / wide(t));
        utilization = narrow(wide(t) / total);
    }
    if (is_none(due_dates)) {
        return dict_of({
            {"sequence", sequence},
            {"mean_flow_time", mean_flow_time},
            {"makespan", t},
            {"average_jobs_in_system", average_jobs},
            {"utilization", utilization},
        });
    }

    // Every due-date measure on the values as typed, each rounded once: a job
    // that ends exactly on its typed due date is on time.
    const std::optional<FloatList> times = FloatList::read(p);
    const std::optional<FloatList> due = FloatList::read(due_dates);
    if (!times || !due) return ko::py::raise(ko::py::ExceptionKind::Type, "job lists take floats");
    std::vector<double> p_in_order;
    std::vector<double> d_in_order;
    for (const Val& j : jobs) {
        const auto at = static_cast<std::size_t>(j.value().as_int());
        p_in_order.push_back((*times)[at]);
        d_in_order.push_back((*due)[at]);
    }
    const Tardiness measures = exact_tardiness(p_in_order, d_in_order);
    return dict_of({
        {"sequence", sequence},
        {"mean_flow_time", mean_flow_time},
        {"makespan", t},
        {"average_jobs_in_system", average_jobs},
        {"utilization", utilization},
        {"total_tardiness", measures.total},
        {"mean_tardiness", measures.mean},
        {"max_tardiness", measures.largest},
        {"max_lateness", measures.max_lateness},
        {"tardy_jobs", measures.tardy},
    });
}

}  // namespace ie::procedures
