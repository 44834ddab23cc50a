#include "procedures/scheduling/flow_shop.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/result_finishing.h"
#include "procedures/scheduling/last_machine_idle.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

// C(i, j) = max(C(i - 1, j), C(i, j - 1)) + t(i, j), with C of a missing job or
// machine 0. previous[j] is when machine j is free (the job before leaves it),
// left when this job leaves the machine before.
ko::py::RuntimeResult ie_flow_shop_makespan(ko::py::RuntimeValue times) {
    InputChecks check;
    const Val t = check.matrix("times", times, 1, std::nullopt, 1, std::nullopt);
    if (check.failed()) return check.failure();
    const Items jobs = items(t);
    if (!jobs) return jobs.failure();
    std::vector<std::vector<double>> rows;  // the checked times, for the idle time
    rows.reserve(jobs.size());
    for (const Val& job : jobs) {
        const Items entries = items(job);
        if (!entries) return entries.failure();
        std::vector<double>& row = rows.emplace_back();
        for (const Val& x : entries) {
            if (!check.require(0 <= x, "processing times must not be negative"))
                return check.failure();
            row.push_back(x.value().as_float());
        }
    }

    const std::int64_t m = len(item(t, 0)).value().as_int();
    Val previous = list_of({0.0}) * Val(m);
    Val completion = empty_list();
    for (const Val& job : jobs) {
        Val row = empty_list();
        Val left = 0.0;
        for (std::int64_t j = 0; j < m; ++j) {
            const Val machine = Val(j);
            left = max(item(previous, machine), left) + item(job, machine);
            if (const Val added = append(row, left); !added) return added.result();
        }
        if (const Val added = append(completion, left); !added) return added.result();
        previous = row;
    }
    const Val makespan = item(completion, -1);
    return finish({
        {"makespan", makespan},
        {"completion_times", completion},
        // The sum of the waits, not makespan - its work: those two totals round apart.
        {"idle_time_last_machine", Val(last_machine_idle(rows))},
    });
}

}  // namespace ie::procedures
