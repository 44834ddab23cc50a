#include "procedures/scheduling/johnson_rule.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/scheduling/job_lists.h"
#include "procedures/scheduling/last_machine_idle.h"
#include "procedures/typed_decimal.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

namespace {

// x + y on the values as typed, rounded once (the runtime's sum where either
// is not a float).
Val typed_sum(const Val& x, const Val& y) {
    const Val runtime_sum = x + y;
    if (!runtime_sum || !is_float(x) || !is_float(y)) return runtime_sum;
    return (TypedDecimal::of(x.value().as_float()) + TypedDecimal::of(y.value().as_float()))
        .rounded();
}

constexpr std::int64_t MAX_JOBS = 500;

// The positions i of a for which `belongs(a[i], b[i])` holds, in order.
template <class Belongs>
Val group(const Val& a, const Val& b, Belongs belongs) {
    const Items positions = items(job_positions(a));
    if (!positions) return positions.failure();
    Val members = empty_list();
    for (const Val& i : positions) {
        const Val in = belongs(item(a, i), item(b, i));
        if (!in) return in;
        if (is_true(in))
            if (const Val added = append(members, i); !added) return added;
    }
    return members;
}

// The idle time of machine 2 when the jobs pass in `order` (positions).
double idle_of_machine2(const Val& order, const Val& a, const Val& b) {
    const std::optional<FloatList> first = FloatList::read(a);
    const std::optional<FloatList> second = FloatList::read(b);
    std::vector<std::vector<double>> rows;
    for (const Val& j : items(order)) {
        const auto position = static_cast<std::size_t>(j.value().as_int());
        rows.push_back({(*first)[position], (*second)[position]});
    }
    return last_machine_idle(rows);
}

}  // namespace

Val johnson_sequence(const Val& a, const Val& b) {
    // Equal times go to the front.
    const Val front = group(a, b, [](const Val& x, const Val& y) { return x <= y; });
    const Val back = group(a, b, [](const Val& x, const Val& y) { return y < x; });
    return sorted(front, key_value_asc(a)) + sorted(back, key_value_desc(b));
}

Val flow_makespan2(const Val& order, const Val& a, const Val& b) {
    const Items jobs = items(order);
    if (!jobs) return jobs.failure();
    Val c1 = 0.0;
    Val c2 = 0.0;
    for (const Val& j : jobs) {
        c1 = c1 + item(a, j);
        c2 = max(c2, c1) + item(b, j);
    }
    return c2;
}

Val flow_makespan3(const Val& order, const Val& a, const Val& b, const Val& c) {
    const Items jobs = items(order);
    if (!jobs) return jobs.failure();
    Val c1 = 0.0;
    Val c2 = 0.0;
    Val c3 = 0.0;
    for (const Val& j : jobs) {
        c1 = c1 + item(a, j);
        c2 = max(c2, c1) + item(b, j);
        c3 = max(c3, c2) + item(c, j);
    }
    return c3;
}

ko::py::RuntimeResult ie_johnson_two_machine(ko::py::RuntimeValue machine1_times,
                                             ko::py::RuntimeValue machine2_times) {
    InputChecks check;
    const Val a = check.list("machine1_times", machine1_times, 1, MAX_JOBS, false, true);
    const Val b = check.list("machine2_times", machine2_times, 1, MAX_JOBS, false, true);
    if (check.failed()) return check.failure();
    if (!check.require(eq(len(a), len(b)), "both machines need a time for every job"))
        return check.failure();

    const Val order = johnson_sequence(a, b);
    const Val makespan = flow_makespan2(order, a, b);
    return finish({
        {"sequence", job_numbers(order)},
        {"makespan", makespan},
        // Machine 2's idle time includes its wait for the first job: the sum of
        // its waits, not makespan - its work, two totals that round apart.
        {"idle_time_machine2", Val(idle_of_machine2(order, a, b))},
    });
}

ko::py::RuntimeResult ie_johnson_three_machine(ko::py::RuntimeValue machine1_times,
                                               ko::py::RuntimeValue machine2_times,
                                               ko::py::RuntimeValue machine3_times) {
    InputChecks check;
    const Val a = check.list("machine1_times", machine1_times, 1, MAX_JOBS, false, true);
    const Val b = check.list("machine2_times", machine2_times, 1, MAX_JOBS, false, true);
    const Val c = check.list("machine3_times", machine3_times, 1, MAX_JOBS, false, true);
    if (check.failed()) return check.failure();
    // len(a) == len(b) == len(c), chained: the second test only after the first holds.
    const Val same_ab = eq(len(a), len(b));
    const Val same_lengths = same_ab.ok() && is_true(same_ab) ? eq(len(b), len(c)) : same_ab;
    if (!check.require(same_lengths, "every machine needs a time for every job"))
        return check.failure();
    // min(a) >= max(b) or min(c) >= max(b); the second is computed only when the
    // first fails, its max(b) afresh.
    const Val least1 = min(a);
    const Val most2 = max(b);
    Val dominated = most2 <= least1;
    if (dominated.ok() && !is_true(dominated)) {
        const Val least3 = min(c);
        const Val most2_again = max(b);
        dominated = most2_again <= least3;
    }
    if (!check.require(dominated,
                       "Johnson's extension needs min(machine 1) >= max(machine 2) "
                       "or min(machine 3) >= max(machine 2)"))
        return check.failure();

    // The pseudo machines, each time the sum of two as typed rounded once:
    // sums equal as typed (0.1 + 0.2 and 0.3 + 0) tie, and the tie rule orders
    // them as it orders the whole-number twin. The makespan runs on the real
    // times.
    Val p1 = empty_list();
    Val p2 = empty_list();
    const Items positions = items(job_positions(a));
    if (!positions) return positions.failure();
    for (const Val& i : positions) {
        const Val first = typed_sum(item(a, i), item(b, i));
        const Val second = typed_sum(item(b, i), item(c, i));
        if (const Val added = append(p1, first); !added) return added.result();
        if (const Val added = append(p2, second); !added) return added.result();
    }
    const Val order = johnson_sequence(p1, p2);
    return finish({
        {"sequence", job_numbers(order)},
        {"makespan", flow_makespan3(order, a, b, c)},
    });
}

}  // namespace ie::procedures
