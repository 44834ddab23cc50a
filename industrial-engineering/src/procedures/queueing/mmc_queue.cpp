#include "procedures/queueing/mmc_queue.h"

#include <cstdint>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"
#include "py/conversions.h"

namespace ie::procedures {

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
    // Equal load and capacity fail too: the queue grows without bound.
    if (!check.require(
            rho < 1,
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
    const Val last = (term * a) / c;
    const Val tail = last / (1 - rho);
    const Val p0 = 1 / (total + tail);
    const Val p_wait = tail * p0;
    const Val Lq = (p_wait * rho) / (1 - rho);  // 1 - rho afresh
    const Val Wq = Lq / lam;
    return finish({
        {"utilization", rho},
        {"p_wait", p_wait},
        {"Lq", Lq},
        {"Wq", Wq},
        {"W", Wq + (1 / mu)},
        {"L", Lq + a},
        {"p0", p0},
    });
}

}  // namespace ie::procedures
