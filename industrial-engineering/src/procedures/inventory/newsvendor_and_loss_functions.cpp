/*
 * Turns checked prices into a critical ratio and evaluates the normal loss and Poisson terms that
 * inventory calculations build on. The price tuple comes first: the exact ratio, its error bound
 * and the profit all take their prices from it and divide or subtract without checking again. The
 * loss function stands alone or, wrapped with a target, becomes the equation whose root is a
 * service factor. No state is kept between calls.
 */
#include "procedures/inventory/newsvendor_and_loss_functions.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>

#include "procedures/limit_comparison.h"
#include "procedures/numeric_helpers.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/conversions.h"
#include "py/function_value.h"

namespace ie::procedures {

namespace py = ko::py;

Val newsvendor_common(const Val& price, const Val& cost, const Val& salvage) {
    InputChecks check;
    const Val p = check.positive("price", price);
    const Val c = check.positive("cost", cost);
    const Val v = check.finite("salvage", salvage);  // a disposal cost may make it negative
    if (check.failed()) return check.failure();
    // salvage < cost < price, chained: the second test only when the first holds.
    Val ordered = v < c;
    // A failed or false first comparison stays in place and goes to the check below. Strict order
    // makes both p - c and p - v positive, so the ratio lies strictly between 0 and 1 before
    // rounding: prices 10, 6, 2 give 4 / 8 = 0.5.
    if (ordered && is_true(ordered)) ordered = c < p;
    if (!check.require(ordered, "the newsvendor needs salvage < cost < price"))
        return check.failure();

    // Underage cost over underage plus overage cost.
    const Val cr = (p - c) / (p - v);
    return tuple_of({p, c, v, cr});
}

mpq_class typed_critical_ratio(const Val& newsvendor) {
    const mpq_class p = typed(item(newsvendor, 0).value().as_float());
    const mpq_class c = typed(item(newsvendor, 1).value().as_float());
    const mpq_class v = typed(item(newsvendor, 2).value().as_float());
    return (p - c) / (p - v);
}

// Needs the strict price order, or a difference could be 0. For 10, 6, 2 the bound is 0.5 * 4 *
// (16/4 + 12/8 + 1) * 2^-53, about 1.4e-15; it grows as the cost nears the price.
double critical_ratio_error(const Val& newsvendor) {
    const double p = item(newsvendor, 0).value().as_float();
    const double c = item(newsvendor, 1).value().as_float();
    const double v = item(newsvendor, 2).value().as_float();
    const double cr = item(newsvendor, 3).value().as_float();
    // Relative: each difference's operands' roundings over the difference,
    // and the quotient's own.
    return cr * 4 * ((std::fabs(p) + std::fabs(c)) / (p - c) +
                     (std::fabs(p) + std::fabs(v)) / (p - v) + 1) *
           0x1p-53;
}

long double newsvendor_profit(const Val& p, const Val& c, const Val& v, const DoubleDouble& sales,
                              const DoubleDouble& leftover) {
    const double pd = p.value().as_float(), cd = c.value().as_float(), vd = v.value().as_float();
    // two_sum keeps the rounding error of each price difference as a low part, so close prices
    // lose nothing before the multiplication.
    const DoubleDouble profit = two_sum(pd, -cd) * sales - two_sum(cd, -vd) * leftover;
    return static_cast<long double>(profit.hi) + profit.lo;
}

long double newsvendor_profit(const Val& p, const Val& c, const Val& v, long double sales,
                              long double leftover) {
    return (wide(p) - wide(c)) * sales - (wide(c) - wide(v)) * leftover;
}

Val normal_loss(const Val& z) {
    const Val d = normal_dist("pdf", z);
    const Val u = normal_upper_tail(z);
    return d - (z * u);
}

WideLoss wide_normal_loss(long double z) {
    const long double density =
        std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi_v<long double>);
    // Each tail comes from erfc directly, since 1 minus the other tail would round to 0 far out.
    const long double upper = std::erfc(z / std::numbers::sqrt2_v<long double>) / 2;
    const long double lower = std::erfc(-z / std::numbers::sqrt2_v<long double>) / 2;
    return {density - z * upper, density + z * lower};
}

Val poisson_probabilities(const Val& mean, const Val& upto) {
    Val p = math_call("exp", -mean);
    const Val probs = list_of({p});
    // The bound is exclusive: upto = 2 gives 3, so k runs over 1 and 2 and the list has three
    // terms.
    const Val bound = upto + 1;
    if (!bound) return bound;
    const ko::py::Result<std::int64_t> n = ko::py::value_to_i64(bound.value());
    if (!n) return std::unexpected(std::move(n.error()));
    for (std::int64_t k = 1; k < *n; ++k) {
        // The product first, then the quotient by the int k.
        p = (p * mean) / Val(k);
        const Val appended = append(probs, p);
        if (!appended) return appended;
    }
    return probs;
}

Val fill_rate_equation(const Val& target) {
    // The lambda captures the bare runtime value, so a failed target has to be returned before it
    // is unwrapped.
    if (!target) return target;
    return py::new_function_value(
        [target = target.value()](std::span<const py::RuntimeValue> args) {
            const Val z = args.empty() ? Val(py::none_value()) : Val(args.front());
            // Falls as z grows, so it is positive below the root and negative above it.
            return (normal_loss(z) - target).take();
        });
}

}  // namespace ie::procedures
