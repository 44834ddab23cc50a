#include "procedures/queueing/mmc_queue.h"

#include <gmpxx.h>

#include <compare>
#include <cstdint>

#include "procedures/limit_comparison.h"
#include "procedures/queueing/idle_share.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/conversions.h"

namespace ie::procedures {

namespace {

// The same queue in long double, each output rounded once; its range holds
// every term a^k/k! of a stable queue and every product of them.
ko::py::RuntimeResult mmc_past_range(long double lam, long double mu, std::int64_t c) {
    const long double a = lam / mu;
    const long double rho = a / c;
    const long double idle = idle_of_capacity(lam, mu, static_cast<long double>(c));
    long double term = 1, total = 1;
    for (std::int64_t k = 1; k < c; ++k) {
        term *= a / k;
        total += term;
    }
    const long double tail = term * a / c / idle;
    const long double p0 = 1 / (total + tail);
    const long double p_wait = tail * p0;
    const long double Lq = p_wait * rho / idle;
    const long double Wq = Lq / lam;
    return finish({
        {"utilization", narrow(rho)},
        {"p_wait", narrow(p_wait)},
        {"Lq", narrow(Lq)},
        {"Wq", narrow(Wq)},
        {"W", narrow(Wq + 1 / mu)},
        {"L", narrow(Lq + a)},
        {"p0", narrow(p0)},
    });
}

}  // namespace

// a = lambda/mu, rho = a/c; P0 = 1/(sum_{k<c} a^k/k! + a^c/(c!(1 - rho))),
// p_wait = a^c P0/(c!(1 - rho)), Lq = p_wait rho/(1 - rho). The constant 1 is
// the int 1.
ko::py::RuntimeResult ie_mmc_queue(ko::py::RuntimeValue arrival_rate,
                                   ko::py::RuntimeValue service_rate,
                                   ko::py::RuntimeValue servers) {
    InputChecks check;
    const Val lam = check.positive("arrival_rate", arrival_rate);
    const Val mu = check.positive("service_rate", service_rate);
    const Val c = check.whole("servers", servers, 1, 500);
    if (check.failed()) return check.failure();

    const Val a = lam / mu;
    const Val rho = a / c;
    const Val below_one = rho < 1;
    if (!below_one) return below_one.result();
    // Equal load and capacity fail too: the queue grows without bound. The
    // rates as typed decide where rho comes within its roundings of 1.
    const bool stable =
        against_limit({1 - rho.value().as_float(), rounding_error(4, 1)}, [&] {
            return cmp(typed(mu.value().as_float()) * static_cast<long>(c.value().as_int()),
                       typed(lam.value().as_float())) <=> 0;
        }) > 0 &&
        // Rates whose doubles leave no capacity to spare cannot be evaluated.
        idle_of_capacity(wide(lam), wide(mu), wide(c)) > 0;
    if (!check.require(
            ko::py::bool_value(stable),
            "the queue is stable only if the arrival rate is below servers x service rate"))
        return check.failure();

    // Each term from the one before, a/k first: a^k and k! alone overflow
    // long before the sum does (170! already).
    const ko::py::Result<std::int64_t> count = ko::py::value_to_i64(c.value());
    if (!count) return std::unexpected(count.error());
    Val term = 1.0;
    Val total = 1.0;
    for (std::int64_t k = 1; k < *count; ++k) {
        term = term * (a / Val(k));
        total = total + term;
    }
    // Near full load p0 and Lq are as exact as 1 - rho: taken from the rates.
    const long double careful = idle_of_capacity(wide(lam), wide(mu), wide(c));
    const Val last = (term * a) / c;
    const Val tail = last / idle_share(rho, careful);
    const Val p0 = 1 / (total + tail);
    const Val p_wait = tail * p0;
    const Val Lq = (p_wait * rho) / idle_share(rho, careful);  // 1 - rho afresh
    const Val Wq = Lq / lam;
    const Val W = Wq + (1 / mu);
    const Val L = Lq + a;
    // A light load takes a^c, and with it p_wait and Lq, below the normal
    // range while Wq = Lq / lambda stays in it; rates far apart take a there.
    if (left_normal_range({&a, &rho, &last, &tail, &p_wait, &Lq, &Wq, &W, &L}))
        return mmc_past_range(wide(lam), wide(mu), *count);
    return finish({
        {"utilization", rho},
        {"p_wait", p_wait},
        {"Lq", Lq},
        {"Wq", Wq},
        {"W", W},
        {"L", L},
        {"p0", p0},
    });
}

}  // namespace ie::procedures
