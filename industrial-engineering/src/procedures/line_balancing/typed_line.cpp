#include "procedures/line_balancing/typed_line.h"

#include <algorithm>

namespace ie::procedures {

TypedDecimal typed_sum(std::span<const double> xs) {
    TypedDecimal total;
    for (const double x : xs)
        total += TypedDecimal::of(x);
    return total;
}

std::int64_t typed_minimum_stations(const TypedDecimal& work, const TypedDecimal& cycle_time) {
    const mpq_class q = work.exact() / cycle_time.exact();
    // ceil_int's rule on the exact quotient: within 1e-9 x max(1, q) of a whole
    // number it is that number (positive work still needs a station),
    // otherwise its ceiling.
    mpz_class nearest;
    mpz_fdiv_q(nearest.get_mpz_t(), mpq_class(q + mpq_class(1, 2)).get_num_mpz_t(),
               mpq_class(q + mpq_class(1, 2)).get_den_mpz_t());
    const mpq_class tolerance = mpq_class(1e-9) * (q > 1 ? q : mpq_class(1));
    mpz_class stations;
    if (abs(q - mpq_class(nearest)) <= tolerance)
        stations = nearest;
    else
        mpz_cdiv_q(stations.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    if (stations == 0 && sgn(q) > 0) stations = 1;
    return stations.get_si();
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
