// The idle time of the last machine of a permutation flow shop, shared by the
// flow-shop makespan and Johnson's two-machine rule. The float road's
// makespan - (sum of the last machine's times) subtracts two near-equal totals
// whose roundings differ, and prints -2.8e-14 where the machine never waits;
// here the idle time is the sum of the waits it is made of, each from
// completion times taken on the times as typed (typed_decimal.h), so a machine
// that waits for nothing as typed (0.1 + 0.2 on one machine against 0.3 on
// the other) prints 0.0, as the whole-number twin does.
#pragma once

#include <vector>

namespace ie::procedures {

// Jobs pass in the order of `rows` through machines in series; rows[i][j] is
// the time of the i-th job on machine j (every row as long as the first, at
// least one; finite times). With C(i, j) = max(C(i-1, j), C(i, j-1)) + t(i, j)
// taken exactly on the typed times, the last machine m waits
// max(0, C(i, m-1) - C(i-1, m)) before job i (the first wait is C(1, m-1));
// their sum, rounded once, is the result: 0.0 exactly when the machine never
// waits, infinity when it passes the doubles.
[[nodiscard]] double last_machine_idle(const std::vector<std::vector<double>>& rows);

}  // namespace ie::procedures
