// The tabular CUSUM's running sums in double-double. Each step's
// x - (mu0 + K) rounds mu0 + K first, and each sum carries the roundings of
// the ones before it: where the observations lie close to mu0 + K, or a long
// run of sums falls back near 0, the doubles keep only the last bits of the
// sum they print. Here every step is taken as x - mu0 - K + C with about 106
// bits, and the signal decided on the sums of the values as typed: a sum
// exactly equal to h does not signal.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ie::procedures {

struct CusumSums {
    std::vector<double> plus;   // C+ after each sample, rounded once
    std::vector<double> minus;  // C- after each sample, rounded once
    std::int64_t first_signal = 0;  // the first sample (from 1) with a typed sum above H, or 0
};

// The sums of the observations against target mu0, reference value k and
// decision interval h. A sum whose exact value passes the largest double is
// infinite from that sample on (its answer is refused), never taken back to
// 0 by max(0, .).
[[nodiscard]] CusumSums cusum_sums(std::span<const double> xs, double target,
                                                  double k, double h);

}  // namespace ie::procedures
