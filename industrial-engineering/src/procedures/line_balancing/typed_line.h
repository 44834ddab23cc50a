// A line's work and capacity as the user typed them (typed_decimal.h): a line
// whose typed tasks fill its stations exactly has no idle time, and one they
// overfill by the last typed digit is overfull, whatever the binary sum of the
// doubles says.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <span>

#include "procedures/typed_decimal.h"

namespace ie::procedures {

struct TypedLine {
    TypedDecimal largest_task;
    TypedDecimal cycle_time;
    TypedDecimal work;      // the sum of the task times
    TypedDecimal capacity;  // stations times the cycle time
};

// Precondition: finite task times (at least one), a finite cycle time.
[[nodiscard]] TypedLine typed_line(std::span<const double> task_times, double cycle_time,
                                   std::int64_t stations);

// The theoretical minimum number of stations for work that fills `cycles`
// cycle times: its ceiling, exactly, so that typed work a last digit past N
// cycles needs N + 1 stations; at least 1 for positive work (precondition: a
// ceiling within the int64 range).
[[nodiscard]] std::int64_t minimum_stations_of(const mpq_class& cycles);

// The same for typed work and cycle time (precondition: cycle_time > 0).
[[nodiscard]] std::int64_t typed_minimum_stations(const TypedDecimal& work,
                                                  const TypedDecimal& cycle_time);

// The sum of typed values.
[[nodiscard]] TypedDecimal typed_sum(std::span<const double> xs);

}  // namespace ie::procedures
