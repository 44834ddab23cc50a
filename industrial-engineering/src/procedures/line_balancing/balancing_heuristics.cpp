#include "procedures/line_balancing/balancing_heuristics.h"

#include <gmpxx.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/line_balancing/station_assignment.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/typed_decimal.h"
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

// rank[order[pos]] = n - pos: the first task of the order ranks n, the last 1.
Val ranks_of(const std::vector<std::size_t>& order) {
    const Val n = Val(static_cast<std::int64_t>(order.size()));
    std::vector<Val> rank(order.size(), Val(0));
    for (std::size_t pos = 0; pos < order.size(); ++pos) {
        Val r = n - static_cast<std::int64_t>(pos);
        if (!r) return r;
        rank[order[pos]] = std::move(r);
    }
    return list_of(std::move(rank));
}

// The ranks of the positions sorted by descending value, ties by position.
Val ranks(const Val& values) {
    const Val n = len(values);
    if (!n) return n;
    const Val positions = ko::py::new_list_value(range_list(1, 0, n.value().as_int()));
    const Items order = items(sorted(positions, key_value_desc(values)));
    if (!order) return order.failure();
    std::vector<std::size_t> at;
    at.reserve(order.size());
    for (const Val& i : order)
        at.push_back(static_cast<std::size_t>(i.value().as_int()));
    return ranks_of(at);
}

// The positional weights as the runtime sums them (its steps charged), and as
// typed (typed_decimal.h), each the sum of the same typed times in units of
// 10^exponent. The typed weights rank the tasks: weights equal as typed tie
// whatever the binary sums say (the lower task number first), weights apart
// in the last typed digit put the heavier first, and each is printed rounded
// once.
struct Weights {
    Val runtime = Val(0);
    std::vector<mpz_class> typed;
    long exponent = 0;
};

// Each task's time plus the times of every task reachable from it along
// successor links, each counted once, added in the order a depth-first search
// first meets them.
Weights positional_weights(const Val& task_times, const Val& predecessors) {
    const Items t = items(task_times);
    const Items lists = items(predecessors);
    if (!t) return {t.failure()};
    if (!lists) return {lists.failure()};
    const std::optional<FloatList> times = FloatList::read(task_times);
    if (!times)
        return {ko::py::raise(ko::py::ExceptionKind::Type, "positional weights take float times")};
    const TypedUnits typed = TypedUnits::of(times->values());
    const std::size_t n = t.size();
    // Successors in ascending index: j joins the list of each of its predecessors.
    std::vector<std::vector<std::size_t>> successors(n);
    for (std::size_t j = 0; j < n; ++j)
        for (const Val& p : items(lists[j]))
            successors[p.value().as_int()].push_back(j);

    Weights weights;
    weights.exponent = typed.exponent;
    std::vector<Val> runtime;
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
        mpz_class& weight = weights.typed.emplace_back(typed.units[j]);
        for (std::size_t k : seen) {
            following.push_back(t[k]);
            weight += typed.units[k];
        }
        runtime.push_back(t[j] + sum(list_of(std::move(following))));
    }
    weights.runtime = list_of(std::move(runtime));
    return weights;
}

// The tasks by descending typed weight, equal weights by task number.
std::vector<std::size_t> heaviest_first(const Weights& weights) {
    std::vector<std::size_t> order(weights.typed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return weights.typed[b] < weights.typed[a];
    });
    return order;
}

// The typed weights, each rounded once.
Val printed(const Weights& weights) {
    std::vector<double> out;
    out.reserve(weights.typed.size());
    for (const mpz_class& w : weights.typed)
        out.push_back(TypedDecimal::in_units(w, weights.exponent).rounded());
    return ko::py::new_float_list_value(out);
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
    if (!predecessors) return predecessors.result();

    const Weights weights = positional_weights(t, predecessors);
    if (!weights.runtime) return weights.runtime.result();
    const Val result = assign_stations(t, predecessors, C, ranks_of(heaviest_first(weights)));
    const Val added =
        method(result, "update", {dict_of({{"positional_weights", printed(weights)}})});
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
