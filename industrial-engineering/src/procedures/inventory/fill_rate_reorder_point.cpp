#include "procedures/inventory/fill_rate_reorder_point.h"

#include "procedures/inventory/newsvendor_and_loss_functions.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// Halvings of the bracket at most: the search stops earlier when the midpoint
// meets an end (about 55 halvings near |z| = 1); the limit bounds it for roots
// extremely close to zero.
constexpr int HALVINGS = 300;

ko::py::RuntimeResult answer(const Val& mu, const Val& sigma, const Val& target, const Val& z) {
    return finish({
        {"reorder_point", mu + (z * sigma)},
        {"safety_stock", z * sigma},
        {"z", z},
        // (1 - beta) Q as reached through the target: 10.000000000000009 for 10.
        {"expected_shortage_per_cycle", target * sigma},
        {"cycle_service_level", normal_cdf(z)},
    });
}

}  // namespace

// target = (1 - beta) Q / sigma; z with L(z) = target by bisection; R = mu + z sigma.
ko::py::RuntimeResult ie_rq_fill_rate(ko::py::RuntimeValue mean_ltd, ko::py::RuntimeValue sd_ltd,
                                      ko::py::RuntimeValue order_quantity,
                                      ko::py::RuntimeValue fill_rate) {
    InputChecks check;
    const Val mu = check.finite("mean_ltd", mean_ltd);
    const Val sigma = check.positive("sd_ltd", sd_ltd);
    const Val Q = check.positive("order_quantity", order_quantity);
    const Val beta = check.fraction("fill_rate", fill_rate, 0.0, 1.0);
    if (check.failed()) return check.failure();

    const Val shortfall = (1 - beta) * Q;
    Val target = shortfall / sigma;
    // A shortfall below the smallest double (or past the largest) whose
    // quotient by sd_ltd is back in range: the quotient from long double.
    if (left_normal_range({&shortfall, &target}))
        target = narrow((1 - wide(beta)) * wide(Q) / wide(sigma));
    const Val within_usual_bracket = target < normal_loss(-8.0);
    if (!within_usual_bracket) return within_usual_bracket.result();
    if (is_true(within_usual_bracket)) {
        if (!check.require(normal_loss(8.0) < target,
                           "the fill rate is too close to 1 for this order quantity"))
            return check.failure();
        const Val z = solve_root(fill_rate_equation(target), -8.0, 8.0, HALVINGS);
        return answer(mu, sigma, target, z);
    }

    // A target at or above L(-8) needs z below -8. Refusing it outright would
    // turn away a large mean with a low fill rate (mean 10000, sd 100, Q 1000,
    // fill rate 0.1 has R = 9100), so the bracket is widened instead: below -8
    // the loss is -z to the last bits, so L(-(target + 8)) is not below the target.
    if (!check.require(math_call("isfinite", target),
                       "(1 - fill_rate) * order_quantity / sd_ltd is too large to compute"))
        return check.failure();
    const Val z = solve_root(fill_rate_equation(target), -(target + 8.0), -8.0, HALVINGS);
    if (!check.require(0 <= mu + (z * sigma),
                       "the fill rate is too low for this order quantity (the reorder point would "
                       "be negative)"))
        return check.failure();
    return answer(mu, sigma, target, z);
}

}  // namespace ie::procedures
