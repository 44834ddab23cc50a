// The M/M/1/K queue: one server and room for at most K customers in the system.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// The steady state from the arrival rate lambda, the service rate mu and the
// capacity K (1 to 1000, the one in service included), for any rho = lambda/mu:
// p0, p_block, L, Lq, effective_arrival_rate, W, Wq, utilization, in this order.
// The state probabilities are the weights rho^n normalised by their sum.
[[nodiscard]] ko::py::RuntimeResult ie_mm1k_queue(ko::py::RuntimeValue arrival_rate,
                                                  ko::py::RuntimeValue service_rate,
                                                  ko::py::RuntimeValue capacity);

}  // namespace ie::procedures
