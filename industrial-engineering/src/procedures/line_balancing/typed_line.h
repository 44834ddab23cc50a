// A line's work and capacity as the user typed them: every task time and the
// cycle time at the exact value of its shortest decimal text (0.1 is 1/10,
// not the double nearest it), a pure function of the doubles read. A line
// whose typed tasks fill its stations exactly then has no idle time, and one
// they overfill by the last typed digit is overfull, whatever the binary sum
// of the doubles says.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <span>

namespace ie::procedures {

struct TypedLine {
    mpq_class largest_task;
    mpq_class cycle_time;
    mpq_class work;      // the sum of the task times
    mpq_class capacity;  // stations times the cycle time
};

// Precondition: finite task times, a finite cycle time.
[[nodiscard]] TypedLine typed_line(std::span<const double> task_times, double cycle_time,
                                   std::int64_t stations);

// The double nearest an exact value: +-infinity past the largest double.
[[nodiscard]] double nearest(const mpq_class& x);

}  // namespace ie::procedures
