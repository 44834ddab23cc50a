// The due-date measures of one processing order on the values as typed
// (typed_decimal.h): completion times are sums of the typed processing times,
// latenesses their differences from the typed due dates, so a job that ends
// exactly on its typed due date has lateness 0 and is not tardy, whatever the
// binary sums of the doubles say, and none of these sums overflows. Each
// output is rounded once.
#pragma once

#include <cstdint>
#include <span>

namespace ie::procedures {

struct Tardiness {
    double total = 0.0;  // sum of max(0, C - d)
    double mean = 0.0;   // total / n
    double largest = 0.0;  // max tardiness
    double max_lateness = 0.0;
    std::int64_t tardy = 0;  // jobs with C > d
};

// The measures of jobs with processing times p and due dates d, both listed
// in processing order (equal lengths, at least one job; finite values).
[[nodiscard]] Tardiness exact_tardiness(std::span<const double> p, std::span<const double> d);

}  // namespace ie::procedures
