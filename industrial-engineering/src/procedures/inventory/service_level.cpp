#include "procedures/inventory/service_level.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "procedures/inventory/newsvendor_and_loss_functions.h"
#include "procedures/inventory/normal_terms_exactly.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// Past this factor the loss function's two double terms cancel into its
// twelfth digit.
constexpr double DEEP_TAIL = 8.0;

}  // namespace

// z = (R - mu) / sigma, CSL = Phi(z), ESC = sigma L(z), fill rate 1 - ESC / Q.
ko::py::RuntimeResult ie_service_level_from_reorder_point(ko::py::RuntimeValue mean_ltd,
                                                          ko::py::RuntimeValue sd_ltd,
                                                          ko::py::RuntimeValue reorder_point,
                                                          ko::py::RuntimeValue order_quantity) {
    InputChecks check;
    const Val mu = check.finite("mean_ltd", mean_ltd);
    const Val sigma = check.positive("sd_ltd", sd_ltd);
    const Val R = check.finite("reorder_point", reorder_point);  // below the mean too
    if (check.failed()) return check.failure();

    const Val z = (R - mu) / sigma;
    const Val esc = sigma * normal_loss(z);
    const Val csl = normal_cdf(z);
    const Val ss = R - mu;
    for (const Val* computed : {&z, &esc, &csl, &ss})
        if (!*computed) return computed->result();

    // Deep in the upper tail, or where the shortage leaves the normal range of
    // a double, the shortage (and the fill rate from it) come from long double.
    const long double esc_w = wide(sigma) * wide_normal_loss(wide(z)).shortage;
    const bool wide_road =
        std::isfinite(wide(z)) && (wide(z) > DEEP_TAIL || !within_normal_range({esc_w}));

    std::optional<Val> fill_rate;
    if (!order_quantity.is(ko::py::Kind::None)) {
        const Val Q = check.positive("order_quantity", order_quantity);
        if (check.failed()) return check.failure();
        // A reorder point far below the mean can short more than an order holds.
        fill_rate =
            wide_road ? narrow(std::max(0.0L, 1 - esc_w / wide(Q))) : max(0.0, 1 - (esc / Q));
        // A shortage near the order quantity leaves 1 - ESC/Q the last bits of
        // the quotient: checked against the same formula taken with 256 bits
        // from the inputs.
        const std::optional<double> shortage = exactly_double(esc), quantity = exactly_double(Q);
        if (shortage && quantity && *shortage > 0.5 * *quantity && *shortage < 2.0 * *quantity)
            fill_rate = max(
                0.0,
                checked_against(1 - (esc / Q),
                                fill_rate_from_loss(mu.value().as_float(), sigma.value().as_float(),
                                                    R.value().as_float(), *quantity)));
    }
    return finish({
        {"cycle_service_level", csl},
        {"z", z},
        {"safety_stock", ss},
        {"expected_shortage_per_cycle", wide_road ? narrow(esc_w) : esc},
        {"fill_rate", fill_rate},
    });
}

}  // namespace ie::procedures
