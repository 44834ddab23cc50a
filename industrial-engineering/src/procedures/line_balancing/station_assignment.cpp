#include "procedures/line_balancing/station_assignment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/numeric_helpers.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

namespace py = ko::py;

using Graph = std::vector<std::vector<std::int64_t>>;

const Val FALSE = py::bool_value(false);

// Whether the row [a, b] names two different whole task numbers from 1 to n,
// tested in this order and only as far as the first test that fails.
Val names_two_tasks(const Val& a, const Val& b, const Val& n) {
    const Val ia = to_int(a);
    const Val ib = to_int(b);
    if (!ia) return ia;
    if (!ib) return ib;
    if (!is_true(eq(a, ia)) || !is_true(eq(b, ib))) return FALSE;
    for (const Val* task : {&ia, &ib}) {
        const Val from_one = 1 <= *task;
        if (!from_one || !is_true(from_one)) return from_one;
        const Val up_to_n = *task <= n;
        if (!up_to_n || !is_true(up_to_n)) return up_to_n;
    }
    return ne(ia, ib);
}

// The tasks done in waves, each wave every task not done whose predecessors
// all are (marked only after the whole scan): false when a wave is empty
// while tasks remain, so some of them wait on each other.
Val acyclic(const Graph& predecessors, const Val& task_count) {
    std::vector<char> done(predecessors.size(), 0);
    Val remaining = task_count;
    while (!is_true(eq(remaining, 0))) {
        std::vector<std::size_t> wave;
        for (std::size_t j = 0; j < predecessors.size(); ++j)
            if (!done[j] &&
                std::ranges::all_of(predecessors[j], [&](std::int64_t p) { return done[p] != 0; }))
                wave.push_back(j);
        if (wave.empty()) return FALSE;
        for (std::size_t j : wave) {
            done[j] = 1;
            remaining = remaining - 1;
            if (!remaining) return remaining;
        }
    }
    return py::bool_value(true);
}

Val int_list(const std::vector<std::int64_t>& xs) {
    std::vector<Val> out(xs.begin(), xs.end());
    return list_of(std::move(out));
}

// The predecessor lists as given, read once (a list of lists of ints).
std::optional<Graph> read_graph(const Val& lists) {
    const Items rows = items(lists);
    if (!rows) return std::nullopt;
    Graph graph;
    for (const Val& row : rows) {
        const Items tasks = items(row);
        if (!tasks) return std::nullopt;
        std::vector<std::int64_t>& into = graph.emplace_back();
        for (const Val& task : tasks) {
            if (!task.value().is(py::Kind::Int)) return std::nullopt;
            into.push_back(task.value().as_int());
        }
    }
    return graph;
}

}  // namespace

Val predecessor_lists(const Val& task_count, const Val& precedence) {
    if (!task_count) return task_count;
    InputChecks check;
    const Val rows = check.matrix("precedence", precedence, 1, 2, 1, std::nullopt);
    if (check.failed()) return check.failure();

    Graph predecessors(static_cast<std::size_t>(task_count.value().as_int()));
    for (const Val& row : items(rows)) {
        const Val a = item(row, 0);
        const Val b = item(row, 1);
        if (!check.require(names_two_tasks(a, b, task_count),
                           "each precedence row [a, b] names two different task numbers (a "
                           "before b)"))
            return check.failure();
        const Val before = to_int(a) - 1;
        const Val task = to_int(b) - 1;
        if (!before) return before;
        if (!task) return task;
        std::vector<std::int64_t>& list = predecessors[task.value().as_int()];
        if (std::ranges::find(list, before.value().as_int()) == list.end())
            list.push_back(before.value().as_int());
    }
    if (!check.require(acyclic(predecessors, task_count),
                       "the precedence relations contain a cycle"))
        return check.failure();

    std::vector<Val> lists;
    for (const std::vector<std::int64_t>& list : predecessors)
        lists.push_back(int_list(list));
    return list_of(std::move(lists));
}

Val assign_stations(const Val& task_times, const Val& predecessors, const Val& cycle_time,
                    const Val& priority) {
    for (const Val* argument : {&task_times, &predecessors, &cycle_time, &priority})
        if (!*argument) return *argument;
    const std::optional<FloatList> t = FloatList::read(task_times);
    const std::optional<Graph> graph = read_graph(predecessors);
    const Items rank = items(priority);
    if (!rank) return rank.failure();
    if (!t || !graph || !cycle_time || !cycle_time.value().is(py::Kind::Float) ||
        graph->size() != t->size() || rank.size() != t->size())
        return py::raise(py::ExceptionKind::Type,
                         "station assignment takes float times, their predecessor lists and "
                         "as many priorities");
    const std::size_t n = t->size();
    const double C = cycle_time.value().as_float();

    FloatSteps steps;
    std::vector<char> assigned(n, 0);
    std::vector<std::int64_t> station(n, 0);
    std::vector<double> loads;
    double assigned_count = 0.0;  // the count of assigned tasks, a whole number
    const auto ready = [&](std::size_t i) {
        return std::ranges::all_of((*graph)[i], [&](std::int64_t p) { return assigned[p] != 0; });
    };
    while (steps.lt(assigned_count, static_cast<double>(n))) {
        loads.push_back(0.0);
        const auto s = static_cast<std::int64_t>(loads.size());
        for (;;) {
            std::optional<std::size_t> best;
            for (std::size_t i = 0; i < n; ++i) {
                if (assigned[i]) continue;
                // The capacity widened by a relative 1e-12, formed at every test.
                const bool over =
                    steps.lt(steps.mul(C, steps.add(1, 1e-12)), steps.add(loads.back(), (*t)[i]));
                if (steps.failed()) return steps.failure();
                if (over || !ready(i)) continue;
                if (!best) {
                    best = i;
                    continue;
                }
                const Val higher = rank[*best] < rank[i];
                if (!higher) return higher;
                if (is_true(higher)) best = i;
            }
            if (!best) break;
            assigned[*best] = 1;
            station[*best] = s;
            loads.back() = steps.add(loads.back(), (*t)[*best]);
            assigned_count = steps.add(assigned_count, 1);
        }
        const bool filled = steps.lt(0, loads.back());
        if (steps.failed()) return steps.failure();
        if (!filled)
            return py::raise(py::ExceptionKind::Value, "a task does not fit in the cycle time");
    }
    if (steps.failed()) return steps.failure();

    const Val N = static_cast<std::int64_t>(loads.size());
    const Val total = sum(task_times);
    std::vector<Val> station_times(loads.begin(), loads.end());
    return dict_of({
        {"stations", N},
        {"assignment", int_list(station)},
        {"station_times", list_of(std::move(station_times))},
        {"efficiency", total / (N * cycle_time)},
        {"idle_time", (N * cycle_time) - total},
        {"minimum_stations", minimum_stations(total, cycle_time)},
    });
}

Val minimum_stations(const Val& total, const Val& cycle_time) {
    const Val count = ceil_int(total / cycle_time);
    // Work far below the cycle time leaves a quotient below the smallest
    // double, yet positive work still needs a station.
    if (count && count.value().is(ko::py::Kind::Int) && count.value().as_int() == 0 &&
        wide(total) > 0)
        return Val(1);
    return count;
}

}  // namespace ie::procedures
