#include "procedures/line_balancing/balancing_heuristics.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/line_balancing/station_assignment.h"
#include "procedures/numeric_helpers.h"
#include "procedures/output_digits.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "py/list_value.h"

namespace ie::procedures {

namespace {

constexpr const char* TASK_TOO_LONG = "every task must fit within the cycle time";

// The longest task within the cycle time, as typed: the shortest texts keep
// the order of the doubles, so the doubles compare as the typed values do, and
// a task the stations' fit test would refuse is refused here.
Val longest_fits(const Val& t, const Val& C) {
    return max(t) <= C;
}

// rank[order[pos]] = n - pos over the positions sorted by descending value
// (ties by position): the first task of that order ranks n, the last 1.
Val ranks(const Val& values) {
    const Val n = len(values);
    if (!n) return n;
    const Val positions = ko::py::new_list_value(range_list(1, 0, n.value().as_int()));
    const Items order = items(sorted(positions, key_value_desc(values)));
    if (!order) return order.failure();
    std::vector<Val> rank(order.size(), Val(0));
    for (std::size_t pos = 0; pos < order.size(); ++pos) {
        Val r = n - static_cast<std::int64_t>(pos);
        if (!r) return r;
        rank[order[pos].value().as_int()] = std::move(r);
    }
    return list_of(std::move(rank));
}

// The weights as the answer shows them (12 significant digits): weights equal
// in decimals tie whatever their last bits, so the lower task number goes first
// as the tie rule says, not the one a rounding made larger.
Val shown_weights(const Val& weights) {
    std::optional<FloatList> values = FloatList::read(weights);
    if (!values) return weights;
    std::vector<double> shown(values->values().begin(), values->values().end());
    for (double& w : shown)
        if (std::isfinite(w) && w != 0.0) w = round_to_output_digits(w);
    return ko::py::new_float_list_value(shown);
}

// Each task's time plus the times of every task reachable from it along
// successor links, each counted once, added in the order a depth-first search
// first meets them.
Val positional_weights(const Val& task_times, const Val& predecessors) {
    const Items t = items(task_times);
    const Items lists = items(predecessors);
    if (!t) return t.failure();
    if (!lists) return lists.failure();
    const std::size_t n = t.size();
    // Successors in ascending index: j joins the list of each of its predecessors.
    std::vector<std::vector<std::size_t>> successors(n);
    for (std::size_t j = 0; j < n; ++j)
        for (const Val& p : items(lists[j]))
            successors[p.value().as_int()].push_back(j);

    std::vector<Val> weights;
    // The tasks seen, in the order first seen (which fixes the compensated
    // sum), with a flag per task so a membership test is one look-up.
    std::vector<std::size_t> seen;
    std::vector<char> is_seen(n, 0);
    std::vector<std::size_t> stack;
    for (std::size_t j = 0; j < n; ++j) {
        seen.clear();
        std::ranges::fill(is_seen, 0);
        stack.assign(1, j);
        while (!stack.empty()) {
            const std::size_t v = stack.back();
            stack.pop_back();
            for (std::size_t w : successors[v]) {
                if (is_seen[w]) continue;
                is_seen[w] = 1;
                seen.push_back(w);
                stack.push_back(w);
            }
        }
        std::vector<Val> following;
        following.reserve(seen.size());
        for (std::size_t k : seen)
            following.push_back(t[k]);
        weights.push_back(t[j] + sum(list_of(std::move(following))));
    }
    return list_of(std::move(weights));
}

}  // namespace

ko::py::RuntimeResult ie_ranked_positional_weight(ko::py::RuntimeValue task_times,
                                                  ko::py::RuntimeValue precedence,
                                                  ko::py::RuntimeValue cycle_time) {
    InputChecks check;
    const Val t = check.list("task_times", task_times, 2, 300, true, false);
    const Val C = check.positive("cycle_time", cycle_time);
    if (check.failed()) return check.failure();
    if (!check.require(longest_fits(t, C), TASK_TOO_LONG)) return check.failure();
    const Val predecessors = predecessor_lists(len(t), precedence);

    const Val weights = positional_weights(t, predecessors);
    const Val result = assign_stations(t, predecessors, C, ranks(shown_weights(weights)));
    const Val added = method(result, "update", {dict_of({{"positional_weights", weights}})});
    if (!added) return added.result();
    return finish_result(result.value());
}

ko::py::RuntimeResult ie_largest_candidate_rule(ko::py::RuntimeValue task_times,
                                                ko::py::RuntimeValue precedence,
                                                ko::py::RuntimeValue cycle_time) {
    InputChecks check;
    const Val t = check.list("task_times", task_times, 2, 300, true, false);
    const Val C = check.positive("cycle_time", cycle_time);
    if (check.failed()) return check.failure();
    if (!check.require(longest_fits(t, C), TASK_TOO_LONG)) return check.failure();
    const Val predecessors = predecessor_lists(len(t), precedence);

    const Val result = assign_stations(t, predecessors, C, ranks(t));
    if (!result) return result.result();
    return finish_result(result.value());
}

}  // namespace ie::procedures
