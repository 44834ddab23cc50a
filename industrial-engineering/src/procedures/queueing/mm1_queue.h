// The M/M/1 queue: one server, Poisson arrivals, exponential service.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Steady-state measures of the queue from the arrival rate lambda and the
// service rate mu (both required numbers): utilization, L, Lq, W, Wq, p0, in
// this order. Value "the queue is stable only if the arrival rate is below the
// service rate" unless lambda < mu, after the validators' messages.
[[nodiscard]] ko::py::RuntimeResult ie_mm1_queue(ko::py::RuntimeValue arrival_rate,
                                                 ko::py::RuntimeValue service_rate);

}  // namespace ie::procedures
