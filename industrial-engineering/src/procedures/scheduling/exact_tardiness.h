// The due-date measures of one processing order taken exactly. Each
// completion time of the float road carries the roundings of the sums before
// it, about k half-ulps after k jobs: where a lateness C - d is not far larger
// than that (a job ending about on its due date, a completion time past the
// largest double rounded down onto it, a sum that overflowed), its sign,
// the count of tardy jobs and the digits of the lateness are those of the
// roundings. Here completion times and latenesses are sums and differences of
// the given doubles in GMP integers, each output rounded once.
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

// Whether the float road's latenesses `lateness` (C_k - d_k, from the
// completion times `completion` in processing order) may have lost their
// sign or digits to the roundings of the completion times (taken aside, no
// step charged).
[[nodiscard]] bool lateness_at_risk(std::span<const double> completion,
                                    std::span<const double> lateness);

// The measures of jobs with processing times p and due dates d, both listed
// in processing order (equal lengths, at least one job; finite values).
[[nodiscard]] Tardiness exact_tardiness(std::span<const double> p, std::span<const double> d);

}  // namespace ie::procedures
