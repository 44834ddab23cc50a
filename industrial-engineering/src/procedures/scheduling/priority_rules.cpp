#include "procedures/scheduling/priority_rules.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "procedures/interned_str.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/scheduling/job_lists.h"
#include "procedures/thread_constant.h"
#include "procedures/typed_decimal.h"
#include "procedures/val_list.h"
#include "py/fraction_value.h"
#include "py/function_value.h"
#include "py/list_value.h"
#include "py/str_value.h"

namespace ie::procedures {

namespace py = ko::py;

namespace {

constexpr std::array<std::string_view, 5> RULE_NAMES{"fcfs", "spt", "lpt", "edd", "cr"};

// The critical ratio's sort key over due dates a and processing times b:
// called with i it gives a new tuple led by the ratio a[i] / b[i] at time 0
// and ending with i.
Val key_ratio(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return py::new_function_value(
        [a = a.value(), b = b.value()](std::span<const py::RuntimeValue> args) {
            // Called with no argument, i is None, which the subscript refuses.
            const Val i = args.empty() ? py::none_value() : args.front();
            const Val due = item(a, i);
            const Val time = item(b, i);
            const Val ratio = due / time;
            if (!ratio || !is_float(due) || !is_float(time)) return tuple_of({ratio, i}).take();
            // The ratio of the values as typed: ratios equal as typed (0.3 / 0.1
            // and 3 / 1) tie, the lower job number going first, and ratios apart
            // as typed keep their order though their doubles are one. Rounding
            // keeps the order, so the double rounded once decides wherever the
            // doubles differ and the exact ratio beside it only where they do not.
            const mpq_class typed = TypedDecimal::of(due.value().as_float()).exact() /
                                    TypedDecimal::of(time.value().as_float()).exact();
            return tuple_of({Val(rounded_once(typed)), Val(py::new_fraction_value(typed)), i})
                .take();
        });
}

// rule == name (precondition: rule.ok()).
bool is_rule(const Val& rule, std::string_view name) {
    return is_true(eq(rule, interned_str(name)));
}

// The job positions in the order of the rule, the first name it equals choosing.
Val rule_order(const Val& rule, const Val& positions, const Val& p, const Val& d) {
    if (is_rule(rule, "fcfs")) return positions;
    if (is_rule(rule, "spt")) return sorted(positions, key_value_asc(p));
    if (is_rule(rule, "lpt")) return sorted(positions, key_value_desc(p));  // not spt reversed
    if (is_rule(rule, "edd")) return sorted(positions, key_value_asc(d));
    return sorted(positions, key_ratio(d, p));  // cr: a due date of 0 comes first
}

// The dict of measures, finished, or the failure that stopped it.
RuntimeResult finished(const Val& measures) {
    if (!measures) return measures.result();
    return finish_result(measures.value());
}

}  // namespace

RuntimeResult build_dispatch_rules() {
    std::vector<py::RuntimeValue> names;
    for (std::string_view name : RULE_NAMES)
        names.push_back(py::new_str_value(name));
    return py::new_list_value(std::move(names));
}

RuntimeResult ie_spt_sequence(RuntimeValue processing_times, RuntimeValue due_dates) {
    const Val jobs = check_jobs(processing_times, due_dates, 500);
    if (!jobs) return jobs.result();
    const Val p = item(jobs, 0);
    const Val d = item(jobs, 1);

    const Val order = sorted(job_positions(p), key_value_asc(p));
    return finished(schedule_metrics(order, p, d));
}

RuntimeResult ie_edd_sequence(RuntimeValue processing_times, RuntimeValue due_dates) {
    const Val jobs = check_jobs(processing_times, due_dates, 500);
    if (!jobs) return jobs.result();
    const Val p = item(jobs, 0);
    const Val d = item(jobs, 1);

    const Val order = sorted(job_positions(p), key_value_asc(d));
    return finished(schedule_metrics(order, p, d));
}

RuntimeResult ie_dispatching_rule(RuntimeValue processing_times, RuntimeValue due_dates,
                                  RuntimeValue rule) {
    const Val jobs = check_jobs(processing_times, due_dates, 500);
    if (!jobs) return jobs.result();
    const Val p = item(jobs, 0);
    const Val d = item(jobs, 1);
    // Exact text equality: the case and surrounding blanks of the text count.
    const Val known = require(contains(thread_constant<&build_dispatch_rules>(), rule),
                              "rule is one of fcfs, spt, lpt, edd, cr");
    if (!known) return known.result();

    const Val order = rule_order(rule, job_positions(p), p, d);
    return finished(schedule_metrics(order, p, d));
}

}  // namespace ie::procedures
