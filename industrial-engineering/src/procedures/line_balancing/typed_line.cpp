#include "procedures/line_balancing/typed_line.h"

#include <algorithm>

#include "procedures/limit_comparison.h"

namespace ie::procedures {

TypedDecimal typed_sum(std::span<const double> xs) {
    TypedDecimal total;
    for (const double x : xs)
        total += TypedDecimal::of(x);
    return total;
}

std::int64_t minimum_stations_of(const mpq_class& cycles) {
    // The ceiling of positive work, however small, is at least 1.
    return ceiling(cycles).get_si();
}

std::int64_t typed_minimum_stations(const TypedDecimal& work, const TypedDecimal& cycle_time) {
    return minimum_stations_of(work.exact() / cycle_time.exact());
}

TypedLine typed_line(std::span<const double> task_times, double cycle_time, std::int64_t stations) {
    TypedLine line;
    // The shortest text keeps the order of the doubles, so the largest task
    // as typed is the largest double's.
    line.largest_task = TypedDecimal::of(*std::ranges::max_element(task_times));
    line.cycle_time = TypedDecimal::of(cycle_time);
    line.work = typed_sum(task_times);
    line.capacity = TypedDecimal::whole(stations) * line.cycle_time;
    return line;
}

}  // namespace ie::procedures
