// Single-server queues with Poisson arrivals and a general or a constant
// service time, through the Pollaczek-Khinchine formula they share.
#pragma once

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// The unfinished dict {utilization, Lq, Wq, W, L} from the arrival rate lam, the
// mean service time es and the variance var of the service time; Value "the
// queue is stable only if arrival rate x mean service time is below 1" unless
// lam es < 1. Validates nothing else. Near full load 1 - rho is
// `idle_of_inputs`, the idle share the caller took from its inputs with one
// rounding, instead of 1 less the rounded rho.
[[nodiscard]] Val mg1_queue_core(const Val& lam, const Val& es, const Val& var,
                                 long double idle_of_inputs);

// M/G/1 from arrival_rate, mean_service_time and sd_service_time (which may be 0).
[[nodiscard]] ko::py::RuntimeResult ie_mg1_queue(ko::py::RuntimeValue arrival_rate,
                                                 ko::py::RuntimeValue mean_service_time,
                                                 ko::py::RuntimeValue sd_service_time);

// M/D/1 from arrival_rate and service_rate: the service time is exactly 1/mu.
[[nodiscard]] ko::py::RuntimeResult ie_md1_queue(ko::py::RuntimeValue arrival_rate,
                                                 ko::py::RuntimeValue service_rate);

}  // namespace ie::procedures
