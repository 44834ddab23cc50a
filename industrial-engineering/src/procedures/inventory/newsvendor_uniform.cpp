#include "procedures/inventory/newsvendor_uniform.h"

#include "procedures/inventory/newsvendor_and_loss_functions.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

// Q = a + CR (b - a); E[sales] = Q - (Q - a)^2 / (2 (b - a)), the square an
// int power and the 2 an int.
ko::py::RuntimeResult ie_newsvendor_uniform(ko::py::RuntimeValue price, ko::py::RuntimeValue cost,
                                            ko::py::RuntimeValue low, ko::py::RuntimeValue high,
                                            ko::py::RuntimeValue salvage) {
    const Val newsvendor = newsvendor_common(price, cost, salvage);
    if (!newsvendor) return newsvendor.result();
    const Val p = item(newsvendor, 0);
    const Val c = item(newsvendor, 1);
    const Val v = item(newsvendor, 2);
    const Val cr = item(newsvendor, 3);
    InputChecks check;
    const Val lo = check.finite("low", low);
    const Val hi = check.finite("high", high);
    if (check.failed()) return check.failure();
    // Equal bounds fail too; past this, hi - lo is positive in floating point.
    if (!check.require(lo < hi, "high must exceed low")) return check.failure();

    const Val Q = lo + (cr * (hi - lo));
    const Val sales = Q - (pow(Q - lo, 2) / (2 * (hi - lo)));
    return finish({
        {"Q", Q},
        {"critical_ratio", cr},
        {"expected_sales", sales},
        {"expected_leftover", Q - sales},
        {"expected_profit", ((p * sales) + (v * (Q - sales))) - (c * Q)},
    });
}

}  // namespace ie::procedures
