#include "procedures/statistical_process_control/time_weighted_charts.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"

namespace ie::procedures {

// beta = Phi(L - d) - Phi(-L - d) with d = shift sqrt(n); ARL = 1/(1 - beta);
// in control alpha = 2 (1 - Phi(L)) and ARL0 = 1/alpha.
ko::py::RuntimeResult ie_arl_shewhart(ko::py::RuntimeValue shift,
                                      ko::py::RuntimeValue subgroup_size,
                                      ko::py::RuntimeValue limit_sigma) {
    InputChecks check;
    const Val k = check.nonnegative("shift", shift);
    const Val n = check.whole("subgroup_size", subgroup_size, 1, 1000);
    const Val L = check.positive("limit_sigma", limit_sigma);
    if (check.failed()) return check.failure();
    if (!check.require(L <= 6, "limit_sigma must be at most 6")) return check.failure();

    const Val d = k * sqrt(n);
    const Val beta = normal_cdf(L - d) - normal_cdf((-L) - d);
    const Val alpha = 2 * normal_upper_tail(L);
    return finish({
        {"arl", 1 / (1 - beta)},
        {"beta", beta},
        {"detection_probability", 1 - beta},
        {"arl_in_control", 1 / alpha},
    });
}

}  // namespace ie::procedures
