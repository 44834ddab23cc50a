// Erlang C: the probability that an arrival at an M/M/c queue waits, and the
// fewest servers that answer a target share of calls within a target time.
#pragma once

#include <gmpxx.h>

#include <cstdint>

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// C(c, a) with a = lam/mu, from the arrival rate lam and the service rate mu of
// one server (floats) and the server count c (an int); validates nothing, so
// callers pass c > a (c = a divides by zero, raised as ZeroDivision). The sum
// of a^k/k! is built term by term, a/k before the product, so no factorial
// overflows; where that sum itself leaves the double range (offered loads from
// about 707 on) it is redone with the term and the total scaled down together.
[[nodiscard]] Val erlang_c_wait(const Val& lam, const Val& mu, const Val& c);

// The fewest servers with a stable queue, the whole part of lam/mu as typed
// plus 1 (an int): a load that is exactly whole as typed is not yet stable at
// that count, whatever the quotient of the doubles rounds to. Positive finite
// rates with a finite quotient.
[[nodiscard]] Val first_stable_count(const Val& lam, const Val& mu);

// The load lam/mu as typed.
[[nodiscard]] mpq_class typed_load(const Val& lam, const Val& mu);

// C(c, a) exactly, for a load a below c.
[[nodiscard]] mpq_class exact_erlang_c(const mpq_class& a, std::int64_t c);

// A bound on how far the float C(c, a) from erlang_c_wait lies from the exact
// C(c, a) of the rates as typed: the sum's roundings, and the rates'
// roundings to doubles, magnified as the load nears c.
[[nodiscard]] double erlang_c_error(double p_wait, double a, std::int64_t c);

// Servers needed for a service level: the fewest servers c > lambda/mu, up to
// 2000, with 1 - C(c, a) e^(-(c mu - lambda) t) at least target_level. Outputs
// servers (int), service_level, p_wait, utilization, mean_wait, in this order.
[[nodiscard]] ko::py::RuntimeResult ie_erlang_c_staffing(ko::py::RuntimeValue arrival_rate,
                                                         ko::py::RuntimeValue service_rate,
                                                         ko::py::RuntimeValue target_time,
                                                         ko::py::RuntimeValue target_level);

}  // namespace ie::procedures
