#include "procedures/inventory/quantity_discount.h"

#include <gmpxx.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "procedures/limit_comparison.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// Letters: D demand, S order cost, i holding rate, b the breaks, p the prices,
// n the number of tiers. Every formula is evaluated as parenthesised,
// innermost first, then left to right; the constants 2 and 1 are ints.

namespace ie::procedures {

namespace {

// A later tier must be cheaper by more than this share of its own cost to be
// chosen: equal costs keep the earlier tier.
constexpr double CHEAPER_BY = 1e-12;

std::vector<long double> wide_items(const Items& list) {
    std::vector<long double> out;
    for (const Val& v : list)
        out.push_back(wide(v));
    return out;
}

// The choice of the tier where a step of some tier left the normal range of a
// double (a quantity or cost past it, a holding cost below it): the same
// choice in long double, each output rounded once.
ko::py::RuntimeResult discount_past_range(long double D, long double S, long double i,
                                          const std::vector<long double>& b,
                                          const std::vector<long double>& p) {
    const std::size_t n = b.size();
    std::size_t best = n;
    long double best_cost = 0, best_q = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const long double h = i * p[k];
        const long double q0 = std::sqrt(2 * D * S / h);
        if (k + 1 < n && b[k + 1] <= q0) continue;
        const long double q = q0 < b[k] ? b[k] : q0;
        const long double cost = D * S / q + h * q / 2 + D * p[k];
        if (best == n || cost < best_cost - CHEAPER_BY * cost) {
            best = k;
            best_cost = cost;
            best_q = q;
        }
    }
    const long double price = p[best];
    return finish({
        {"Q", narrow(best_q)},
        {"unit_price", narrow(price)},
        {"total_cost", narrow(best_cost)},
        {"tier", Val(static_cast<std::int64_t>(best) + 1)},
        {"ordering_cost", narrow(D * S / best_q)},
        {"holding_cost_per_year", narrow(i * price * best_q / 2)},
        {"purchase_cost", narrow(D * price)},
    });
}

}  // namespace

ko::py::RuntimeResult ie_eoq_quantity_discount(ko::py::RuntimeValue demand,
                                               ko::py::RuntimeValue order_cost,
                                               ko::py::RuntimeValue holding_rate,
                                               ko::py::RuntimeValue break_quantities,
                                               ko::py::RuntimeValue unit_prices) {
    InputChecks check;
    const Val D = check.positive("demand", demand);
    const Val S = check.positive("order_cost", order_cost);
    const Val i = check.fraction("holding_rate", holding_rate, 0.0, 10.0);
    const Val b = check.list("break_quantities", break_quantities, 1, 50, false, true);
    const Val p = check.list("unit_prices", unit_prices, 1, 50, true, false);
    if (check.failed()) return check.failure();
    if (!check.require(eq(len(b), len(p)),
                       "break_quantities and unit_prices must have the same number of values"))
        return check.failure();
    if (!check.require(eq(item(b, 0), 0),
                       "the first break quantity must be 0 (the price for any quantity)"))
        return check.failure();
    const Val count = len(b);
    const std::int64_t n = count.value().as_int();
    // One pass: a fault at an earlier position wins, breaks before prices at the same one.
    for (std::int64_t k = 1; k < n; ++k) {
        if (!check.require(item(b, Val(k) - 1) < item(b, k), "break quantities must increase"))
            return check.failure();
        if (!check.require(item(p, k) < item(p, Val(k) - 1),
                           "unit prices must fall as the break quantity rises"))
            return check.failure();
    }

    // The best tier so far: its cost, quantity, price and number.
    bool found = false;
    Val best_cost = 0.0, best_q = 0.0, best_price = 0.0, best_tier = 0;
    bool best_at_break = false;
    // Tier k's cost as typed, r + sqrt(s): D S / b + i p b / 2 + D p at its
    // break b, sqrt(2 D S i p) + D p at its EOQ.
    const auto typed_cost = [&](std::int64_t k, bool at_break) {
        const mpq_class demand = typed(D.value().as_float()), order = typed(S.value().as_float());
        const mpq_class price = typed(item(p, k).value().as_float());
        const mpq_class holding = typed(i.value().as_float()) * price;
        if (at_break) {
            const mpq_class brk = typed(item(b, k).value().as_float());
            return std::pair{mpq_class(demand * order / brk + holding * brk / 2 + demand * price),
                             mpq_class(0)};
        }
        return std::pair{mpq_class(demand * price), mpq_class(2 * demand * order * holding)};
    };
    // Where a step of any tier leaves the normal range, its cost or its place
    // against the breaks may be wrong and the tier wrongly chosen or passed over.
    const auto past_range = [&]() -> ko::py::RuntimeResult {
        const Items breaks = items(b), prices = items(p);
        if (!breaks) return breaks.failure();
        if (!prices) return prices.failure();
        return discount_past_range(wide(D), wide(S), wide(i), wide_items(breaks),
                                   wide_items(prices));
    };
    for (std::int64_t k = 0; k < n; ++k) {
        const Val h = i * item(p, k);
        const Val twoDS = (2 * D) * S;
        const Val q0_square = twoDS / h;
        const Val q0 = sqrt(q0_square);
        if (left_normal_range({&h, &twoDS, &q0_square, &q0})) return past_range();
        // The quantity against a break as typed: q0^2 = 2 D S / (i p) against
        // the break's square where the floats come too close to tell.
        const auto q0_against = [&](const Val& brk) {
            const double q = q0.value().as_float(), at = brk.value().as_float();
            return against_limit({q - at, rounding_error(8, std::fmax(q, at))}, [&] {
                const mpq_class q0_squared =
                    2 * typed(D.value().as_float()) * typed(S.value().as_float()) /
                    (typed(i.value().as_float()) * typed(item(p, k).value().as_float()));
                return 0 <=> against_root(typed(at), q0_squared);
            });
        };
        // A quantity that reaches the next break belongs to that tier (an EOQ
        // exactly at it too); the last tier always counts.
        const Val has_next = (Val(k) + 1) < count;
        if (!has_next) return has_next.result();
        // The float tests are taken, and charged, as before; the verdicts are
        // those of the values typed.
        if (is_true(has_next)) {
            const Val next_break = item(b, Val(k) + 1);
            const Val reaches_next = next_break <= q0;
            if (!reaches_next) return reaches_next.result();
            if (q0_against(next_break) >= 0) continue;
        }
        // Raised to the tier's own break when it falls short of it; an EOQ
        // exactly at it is the break as typed.
        const Val short_of_break = q0 < item(b, k);
        if (!short_of_break) return short_of_break.result();
        const bool at_break = q0_against(item(b, k)) <= 0;
        const Val q = at_break ? item(b, k) : q0;
        const Val DS = D * S;
        const Val ordering = DS / q;
        const Val hq = h * q;
        const Val holding = hq / 2;
        const Val purchase = D * item(p, k);
        const Val cost = (ordering + holding) + purchase;
        if (left_normal_range({&DS, &ordering, &hq, &holding, &purchase, &cost}))
            return past_range();
        // A later tier is chosen only where it is cheaper as typed: equal
        // costs keep the earlier tier.
        bool better = !found;
        if (found) {
            const Val cheaper = cost < (best_cost - (CHEAPER_BY * cost));
            if (!cheaper) return cheaper.result();
            const double now = cost.value().as_float(), before = best_cost.value().as_float();
            better = against_limit({before - now, rounding_error(16, before + now)}, [&] {
                         const auto [r0, s0] =
                             typed_cost(best_tier.value().as_int() - 1, best_at_break);
                         const auto [r, s] = typed_cost(k, at_break);
                         return compare_root_sums(r0, s0, r, s);
                     }) > 0;
        }
        if (better) {
            found = true;
            best_at_break = at_break;
            best_cost = cost;
            best_q = q;
            best_price = item(p, k);
            best_tier = Val(k) + 1;
        }
    }

    return finish({
        {"Q", best_q},
        {"unit_price", best_price},
        {"total_cost", best_cost},
        {"tier", best_tier},
        // The very terms whose sum, ordering plus holding then purchase, is the total.
        {"ordering_cost", (D * S) / best_q},
        {"holding_cost_per_year", ((i * best_price) * best_q) / 2},
        {"purchase_cost", D * best_price},
    });
}

}  // namespace ie::procedures
