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
// L lateness and T tardiness in processing order.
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

    const Val& d = due_dates;
    const Items completions = items(C);
    if (!completions) return completions.failure();
    Val L = empty_list();
    Val T = empty_list();
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const Val lateness = completions[k] - item(d, jobs[k]);
        if (const Val added = append(L, lateness); !added) return added;
        if (const Val added = append(T, max(0.0, lateness)); !added) return added;
    }
    const Items tardiness = items(T);
    if (!tardiness) return tardiness.failure();
    Val ones = empty_list();
    for (const Val& x : tardiness) {
        const Val tardy = 0 < x;
        if (!tardy) return tardy;
        if (is_true(tardy))
            if (const Val added = append(ones, 1); !added) return added;
    }
    Val total_tardiness = sum(T);
    Val mean_tardiness = sum(T) / n;
    Val max_tardiness = max(T);
    Val max_lateness = max(L);
    Val tardy_jobs = sum(ones);
    // Latenesses no larger than the roundings the completion times carry:
    // every due-date measure taken exactly.
    const std::optional<FloatList> c = FloatList::read(C);
    const std::optional<FloatList> l = FloatList::read(L);
    const bool at_risk = c && l && lateness_at_risk(c->values(), l->values());
    const std::optional<FloatList> times = at_risk ? FloatList::read(p) : std::nullopt;
    const std::optional<FloatList> due = at_risk ? FloatList::read(d) : std::nullopt;
    if (times && due) {
        std::vector<double> p_in_order;
        std::vector<double> d_in_order;
        for (const Val& j : jobs) {
            const auto at = static_cast<std::size_t>(j.value().as_int());
            p_in_order.push_back((*times)[at]);
            d_in_order.push_back((*due)[at]);
        }
        const Tardiness exact = exact_tardiness(p_in_order, d_in_order);
        total_tardiness = exact.total;
        mean_tardiness = exact.mean;
        max_tardiness = exact.largest;
        max_lateness = exact.max_lateness;
        tardy_jobs = Val(exact.tardy);
    }
    return dict_of({
        {"sequence", sequence},
        {"mean_flow_time", mean_flow_time},
        {"makespan", t},
        {"average_jobs_in_system", average_jobs},
        {"utilization", utilization},
        {"total_tardiness", total_tardiness},
        {"mean_tardiness", mean_tardiness},
        {"max_tardiness", max_tardiness},
        {"max_lateness", max_lateness},
        {"tardy_jobs", tardy_jobs},
    });
}

}  // namespace ie::procedures
