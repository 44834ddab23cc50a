#include "procedures/line_balancing/station_assignment.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/exact_sums.h"
#include "procedures/limit_comparison.h"
#include "procedures/line_balancing/typed_line.h"
#include "procedures/numeric_helpers.h"
#include "procedures/typed_decimal.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/big_int_value.h"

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

// One step charged for a test taken on typed values beside the float road:
// false, with the work-limit failure kept in `steps`, when the budget is spent.
bool charge_one(FloatSteps& steps) {
    if (steps.charge_done(1)) return true;
    (void)steps.add(0.0, 0.0);  // refused again, which records the failure
    return !steps.failed();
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

    // Loads, the fit test and idle time on the values as typed, in one unit:
    // a station the typed tasks fill exactly is full, with no idle time, and
    // one they would overfill by the last typed digit opens the next station.
    std::vector<double> times_and_cycle(t->values().begin(), t->values().end());
    times_and_cycle.push_back(cycle_time.value().as_float());
    const TypedUnits typed = TypedUnits::of(times_and_cycle);
    const std::vector<mpz_class>& u = typed.units;
    const mpz_class& C = u[n];

    FloatSteps steps;
    std::vector<char> assigned(n, 0);
    std::vector<std::int64_t> station(n, 0);
    std::vector<mpz_class> loads;
    mpz_class room;  // the open station's cycle time less its load
    std::size_t assigned_count = 0;
    const auto ready = [&](std::size_t i) {
        return std::ranges::all_of((*graph)[i], [&](std::int64_t p) { return assigned[p] != 0; });
    };
    while (assigned_count < n) {
        if (!charge_one(steps)) return steps.failure();
        loads.emplace_back(0);
        room = C;
        const auto s = static_cast<std::int64_t>(loads.size());
        for (;;) {
            std::optional<std::size_t> best;
            for (std::size_t i = 0; i < n; ++i) {
                if (assigned[i]) continue;
                if (!charge_one(steps)) return steps.failure();
                if (room < u[i] || !ready(i)) continue;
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
            loads.back() += u[*best];
            room -= u[*best];
            ++assigned_count;
        }
        if (sgn(loads.back()) == 0)
            return py::raise(py::ExceptionKind::Value, "a task does not fit in the cycle time");
    }

    const Val N = static_cast<std::int64_t>(loads.size());
    const Val total = sum(task_times);
    std::vector<Val> station_times;
    mpz_class work = 0;
    for (const mpz_class& load : loads) {
        station_times.emplace_back(typed.rounded(load));
        work += load;
    }
    const mpz_class idle = C * static_cast<long>(loads.size()) - work;
    Val efficiency = total / (N * cycle_time);
    // Work or capacity past the largest double (a task at it): the efficiency
    // of the doubles as read, taken exactly and rounded once.
    if (!std::isfinite(wide(total)) || !std::isfinite(wide(N * cycle_time)))
    {
        const ExactValues doubles = ExactValues::of(t->values());
        const mpq_class work_of_doubles =
            times_power_of_two(mpq_class(doubles.sum()), doubles.exponent);
        efficiency = rounded(work_of_doubles / (exact(cycle_time.value().as_float()) *
                                                mpq_class(static_cast<long>(loads.size()))));
    }
    return dict_of({
        {"stations", N},
        {"assignment", int_list(station)},
        {"station_times", list_of(std::move(station_times))},
        {"efficiency", efficiency},
        {"idle_time", typed.rounded(idle)},
        {"minimum_stations", typed_minimum_stations(TypedDecimal::in_units(work, typed.exponent),
                                                    TypedDecimal::in_units(C, typed.exponent))},
    });
}

Val minimum_stations(const Val& total, const Val& cycle_time, const Val& available,
                     const Val& demand) {
    // The float count is taken, and charged, as before.
    const Val count = ceil_int(total / cycle_time);
    if (!count) return count;
    // total / (available / demand) cycles, as typed.
    const mpq_class cycles = typed(total.value().as_float()) * typed(demand.value().as_float()) /
                             typed(available.value().as_float());
    const mpz_class stations = ceiling(cycles);
    if (stations.fits_slong_p()) return Val(minimum_stations_of(cycles));
    // A count no machine integer holds is still the exact ceiling, whose
    // last digits the double of the quotient does not have.
    return Val(py::int_value_from_big(stations));
}

}  // namespace ie::procedures
