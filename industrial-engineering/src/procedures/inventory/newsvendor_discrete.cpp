#include "procedures/inventory/newsvendor_discrete.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

#include "procedures/double_double.h"
#include "procedures/inventory/newsvendor_and_loss_functions.h"
#include "procedures/limit_comparison.h"
#include "procedures/result_finishing.h"
#include "procedures/typed_decimal.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/conversions.h"

namespace ie::procedures {

namespace {

// How far the probabilities' sum may miss 1: ten values of 0.1 pass.
constexpr double SUM_TOLERANCE = 1e-9;
constexpr const char* EQUALLY_GOOD =
    "two order quantities are equally good (the cumulative probability equals the critical ratio)";

}  // namespace

// Q = the first d[k] with F(k) > CR (the last one at the latest);
// E[sales] = sum_k p[k] min(d[k], Q).
ko::py::RuntimeResult ie_newsvendor_discrete(ko::py::RuntimeValue price, ko::py::RuntimeValue cost,
                                             ko::py::RuntimeValue demands,
                                             ko::py::RuntimeValue probabilities,
                                             ko::py::RuntimeValue salvage) {
    const Val newsvendor = newsvendor_common(price, cost, salvage);
    if (!newsvendor) return newsvendor.result();
    const Val p = item(newsvendor, 0);
    const Val c = item(newsvendor, 1);
    const Val v = item(newsvendor, 2);
    const Val cr = item(newsvendor, 3);
    InputChecks check;
    const Val d = check.list("demands", demands, 2, 200, false, true);
    const Val prob = check.list("probabilities", probabilities, 2, 200, false, true);
    if (check.failed()) return check.failure();
    if (!check.require(eq(len(d), len(prob)),
                       "demands and probabilities must have the same number of values"))
        return check.failure();
    const Val count = len(d);
    const std::int64_t n = count.value().as_int();
    for (std::int64_t i = 1; i < n; ++i) {
        const Val later = item(d, i);
        const Val earlier = item(d, Val(i) - 1);
        if (!check.require(earlier < later, "demands must be listed in increasing order"))
            return check.failure();
    }
    // The compensated sum here; the scan below adds plainly.
    if (!check.require(abs(sum(prob) - 1.0) <= SUM_TOLERANCE, "the probabilities must add up to 1"))
        return check.failure();

    // The cumulative probability against the ratio as typed: the float sum
    // decides where its roundings and the ratio's cannot reach their
    // difference, the typed sum elsewhere. Equality is a tie.
    const double ratio_error = critical_ratio_error(newsvendor);
    std::optional<TypedUnits> typed_probabilities;
    Val cum = 0.0;
    Val Q = ko::py::none_value();
    for (std::int64_t k = 0; k < n; ++k) {
        cum = cum + item(prob, k);
        // The float tests are taken, and charged, as before; the verdict is
        // that of the typed sum.
        const Val near = abs(cum - cr) <= 1e-12;
        if (!near) return near.result();
        const std::strong_ordering against_ratio = against_limit(
            {cum.value().as_float() - cr.value().as_float(),
             rounding_error(2 * static_cast<double>(k) + 2, std::fmax(1, cum.value().as_float())) +
                 ratio_error},
            [&] {
                if (!typed_probabilities)
                    typed_probabilities = TypedUnits::of(FloatList::read(prob)->values());
                mpz_class units = 0;
                for (std::int64_t j = 0; j <= k; ++j)
                    units += typed_probabilities->units[static_cast<std::size_t>(j)];
                return cmp(typed_probabilities->exact(units), typed_critical_ratio(newsvendor)) <=>
                       0;
            });
        if (against_ratio == 0) {
            // At the last value the tie is no choice: it is the only quantity left.
            const Val before_last = Val(k) < (len(d) - 1);
            if (!before_last) return before_last.result();
            if (is_true(before_last))
                return ko::py::raise(ko::py::ExceptionKind::Value, EQUALLY_GOOD);
        }
        const Val beyond = cr < cum;
        if (!beyond) return beyond.result();
        Val chosen = ko::py::bool_value(against_ratio > 0);
        if (chosen && !is_true(chosen)) chosen = eq(Val(k), len(d) - 1);
        if (!chosen) return chosen.result();
        if (is_true(chosen)) {
            Q = item(d, k);
            break;
        }
    }

    Val sales = 0.0;
    for (std::int64_t k = 0; k < n; ++k)
        sales = sales + (item(prob, k) * min(item(d, k), Q));
    Val profit = ((p * sales) + (v * (Q - sales))) - (c * Q);
    // The profit checked against one from the expected sales in double-double:
    // where the price lies near the cost it is a small difference of terms the
    // plainly added sales carry errors into.
    const std::optional<FloatList> ds = FloatList::read(d), chances = FloatList::read(prob);
    if (sales && ds && chances) {
        const double order = Q.value().as_float();
        DoubleDouble careful_sales = 0.0;
        for (std::size_t k = 0; k < ds->size(); ++k)
            careful_sales =
                careful_sales + two_product((*chances)[k], std::min((*ds)[k], order));
        profit = checked_against(
            profit, newsvendor_profit(p, c, v, careful_sales, DoubleDouble(order) - careful_sales));
    }
    return finish({
        {"Q", Q},
        {"critical_ratio", cr},
        {"expected_sales", sales},
        {"expected_profit", profit},
    });
}

}  // namespace ie::procedures
