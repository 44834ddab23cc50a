// The number of servers of an M/M/c queue that costs least per time unit.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Tries every stable count from the smallest above lambda/mu up to max_servers
// (an int, 1 to 500, 50 when absent) and keeps the one with the least
// c server_cost_rate + waiting_cost_rate L; a count cheaper by no more than a
// relative 1e-12 does not displace a smaller one. Outputs servers (int),
// total_cost, L, in this order; Value "max_servers is too small for a stable
// queue" when no count up to max_servers is stable.
[[nodiscard]] ko::py::RuntimeResult ie_queue_server_cost(ko::py::RuntimeValue arrival_rate,
                                                         ko::py::RuntimeValue service_rate,
                                                         ko::py::RuntimeValue server_cost_rate,
                                                         ko::py::RuntimeValue waiting_cost_rate,
                                                         ko::py::RuntimeValue max_servers);

}  // namespace ie::procedures
