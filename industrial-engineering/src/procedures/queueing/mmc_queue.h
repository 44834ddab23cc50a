// The M/M/c queue: c identical servers, Poisson arrivals, exponential service.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// The Erlang C measures from the arrival rate lambda, the service rate mu of
// one server and the server count c (1 to 500): utilization, p_wait, Lq, Wq,
// W, L, p0, in this order. Value "the queue is stable only if the arrival rate
// is below servers x service rate" unless lambda < c mu, after the validators.
[[nodiscard]] ko::py::RuntimeResult ie_mmc_queue(ko::py::RuntimeValue arrival_rate,
                                                 ko::py::RuntimeValue service_rate,
                                                 ko::py::RuntimeValue servers);

}  // namespace ie::procedures
