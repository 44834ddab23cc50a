// Lives with a constant failure rate (exponential lives) and repairable
// systems: mission reliability, a series system's failure rate, cold standby
// redundancy, the MTTF of identical components in active parallel, and
// inherent availability. Every output is a float.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// reliability exp(-lam t), unreliability -expm1(-lam t) (not 1 - R, so a small
// one keeps its digits), mtbf 1/lam, hazard_rate lam.
[[nodiscard]] ko::py::RuntimeResult ie_exponential_reliability(ko::py::RuntimeValue failure_rate,
                                                               ko::py::RuntimeValue time);

// system_failure_rate (the sum of 1 to 1000 rates), mtbf, and reliability
// exp(-lam_s t) only when a time is given (None leaves it out); the time is
// checked after the rates' outputs are formed.
[[nodiscard]] ko::py::RuntimeResult ie_system_failure_rate(ko::py::RuntimeValue failure_rates,
                                                           ko::py::RuntimeValue time);

// reliability exp(-lt) sum_{k<n} (lt)^k/k! for n units (1 to 200, one
// operating), mttf n/lam.
[[nodiscard]] ko::py::RuntimeResult ie_standby_redundancy(ko::py::RuntimeValue failure_rate,
                                                          ko::py::RuntimeValue time,
                                                          ko::py::RuntimeValue units);

// mttf (1/lam) sum_{i<=n} 1/i for n components (1 to 1000), single_mttf 1/lam,
// improvement_factor the harmonic sum.
[[nodiscard]] ko::py::RuntimeResult ie_parallel_mttf(ko::py::RuntimeValue failure_rate,
                                                     ko::py::RuntimeValue n);

// availability, unavailability (each its own quotient), downtime_per_year,
// failure_rate 1/mtbf, repair_rate 1/mttr.
[[nodiscard]] ko::py::RuntimeResult ie_availability(ko::py::RuntimeValue mtbf,
                                                    ko::py::RuntimeValue mttr,
                                                    ko::py::RuntimeValue hours_per_year);

}  // namespace ie::procedures
