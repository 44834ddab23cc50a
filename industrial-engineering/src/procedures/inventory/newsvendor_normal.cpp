#include "procedures/inventory/newsvendor_normal.h"

#include "procedures/inventory/newsvendor_and_loss_functions.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

// Q = mu + z sd with z = Phi^-1(CR); E[sales] = mu - sd L(z); the leftover and
// the shortage are differences of their own, not sd L(z) again.
ko::py::RuntimeResult ie_newsvendor_normal(ko::py::RuntimeValue price, ko::py::RuntimeValue cost,
                                           ko::py::RuntimeValue mean_demand,
                                           ko::py::RuntimeValue sd_demand,
                                           ko::py::RuntimeValue salvage) {
    const Val newsvendor = newsvendor_common(price, cost, salvage);
    if (!newsvendor) return newsvendor.result();
    const Val p = item(newsvendor, 0);
    const Val c = item(newsvendor, 1);
    const Val v = item(newsvendor, 2);
    const Val cr = item(newsvendor, 3);
    InputChecks check;
    const Val mu = check.finite("mean_demand", mean_demand);
    const Val sd = check.positive("sd_demand", sd_demand);
    if (check.failed()) return check.failure();

    // Rounding can carry cr to 1.0 with extreme prices: the quantile refuses it.
    const Val z = normal_quantile(cr);
    const Val Q = mu + (z * sd);
    const Val L = normal_loss(z);
    const Val sales = mu - (sd * L);
    const Val leftover = Q - sales;
    return finish({
        {"Q", Q},
        {"critical_ratio", cr},
        {"z", z},
        {"expected_sales", sales},
        {"expected_leftover", leftover},
        {"expected_shortage", mu - sales},
        {"expected_profit", ((p * sales) + (v * leftover)) - (c * Q)},
    });
}

}  // namespace ie::procedures
