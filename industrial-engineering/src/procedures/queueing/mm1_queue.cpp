#include "procedures/queueing/mm1_queue.h"

#include "procedures/queueing/idle_share.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

// rho = lambda/mu, L = rho/(1 - rho), Lq = rho^2/(1 - rho), W = 1/(mu - lambda),
// Wq = rho/(mu - lambda), p0 = 1 - rho. The constant 1 is the int 1.
ko::py::RuntimeResult ie_mm1_queue(ko::py::RuntimeValue arrival_rate,
                                   ko::py::RuntimeValue service_rate) {
    InputChecks check;
    const Val lam = check.positive("arrival_rate", arrival_rate);
    const Val mu = check.positive("service_rate", service_rate);
    if (check.failed()) return check.failure();
    // Equal rates fail too: the queue grows without bound.
    if (!check.require(lam < mu,
                       "the queue is stable only if the arrival rate is below the service rate"))
        return check.failure();

    const Val rho = lam / mu;
    // mu - lam is exact near full load (the rates lie within a factor 2), so
    // W and Wq keep their digits; 1 - rho is taken from the rates there.
    const long double careful = idle_of_capacity(wide(lam), wide(mu), 1);
    const auto idle = [&] { return idle_share(rho, careful); };
    return finish({
        {"utilization", rho},
        {"L", rho / idle()},
        // The product first, then the difference: not rho times L.
        {"Lq", (rho * rho) / idle()},
        {"W", 1 / (mu - lam)},
        {"Wq", rho / (mu - lam)},  // not rho times W
        {"p0", idle()},
    });
}

}  // namespace ie::procedures
