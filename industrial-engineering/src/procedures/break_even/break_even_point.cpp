#include "procedures/break_even/break_even_point.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "procedures/exact_sums.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// Letters: F fixed cost, p price, v variable cost per unit, T target profit,
// m = p - v the contribution margin; for several products the lists p, v and
// the revenue mix w, and c the weighted contribution ratio.

namespace ie::procedures {

RuntimeResult ie_break_even(RuntimeValue fixed_cost, RuntimeValue price, RuntimeValue variable_cost,
                            RuntimeValue target_profit) {
    InputChecks check;
    const Val F = check.nonnegative("fixed_cost", fixed_cost);
    const Val p = check.positive("price", price);
    const Val v = check.nonnegative("variable_cost", variable_cost);
    if (check.failed()) return check.failure();
    if (!check.require(v < p, "the price must exceed the variable cost per unit"))
        return check.failure();

    const Val m = p - v;
    const Val Q = F / m;
    const Val revenue = p * F;  // the product first, then the division
    Val R = revenue / m;
    // A product past the largest double (or below the smallest) that the
    // margin brings back; no fixed cost is a revenue of 0 whatever the price.
    if (F.value().as_float() > 0.0 && left_normal_range({&revenue, &R}))
        R = narrow(wide(p) * wide(F) / wide(m));
    const Val ratio = m / p;
    // The target is looked at only now, so every message above comes first;
    // an exception of the four outputs still wins through finish's order.
    std::optional<Val> target_units;
    if (!target_profit.is(ko::py::Kind::None)) {
        const Val T = check.finite("target_profit", target_profit);
        const Val covered = F + T;
        target_units = covered / m;
        // A fixed cost and a target that pass the largest double together,
        // brought back by the margin.
        if (overflowed({&covered, &*target_units}))
            target_units = narrow((wide(F) + wide(T)) / wide(m));
    }
    return finish({
        {"break_even_units", Q},
        {"break_even_revenue", R},
        {"contribution_margin", m},
        {"contribution_margin_ratio", ratio},
        {"units_for_target_profit", target_units},
    });
}

RuntimeResult ie_multiproduct_break_even(RuntimeValue fixed_cost, RuntimeValue prices,
                                         RuntimeValue variable_costs, RuntimeValue sales_mix) {
    InputChecks check;
    const Val F = check.nonnegative("fixed_cost", fixed_cost);
    const Val p = check.list("prices", prices, 1, 200, true, false);
    const Val v = check.list("variable_costs", variable_costs, 1, 200, false, true);
    const Val w = check.list("sales_mix", sales_mix, 1, 200, false, true);
    if (check.failed()) return check.failure();
    constexpr std::string_view UNEQUAL =
        "prices, variable_costs and sales_mix must have the same number of values";
    if (!check.require(eq(len(p), len(v)), UNEQUAL) || !check.require(eq(len(v), len(w)), UNEQUAL))
        return check.failure();
    if (!check.require(abs(sum(w) - 1) <= 1e-9, "the sales mix fractions must add up to 1"))
        return check.failure();

    const Items P = items(p);
    const Items V = items(v);
    const Items W = items(w);
    // c = sum (p_i - v_i)/p_i w_i: a product sold at a loss only lowers the
    // total. Each ratio comes from its margin, exact where a price lies near its
    // cost, where 1 - v_i/p_i would keep only the last bits of the rounded
    // quotient. The sum is checked against one in long double, which keeps its
    // digits where products sold at a loss cancel some of it; where they cancel
    // more than its 64 bits can spare, against the exact sum.
    std::vector<Val> terms;
    long double careful = 0.0L;
    long double magnitude = 0.0L;
    bool all_floats = true;
    for (std::size_t i = 0; i < P.size(); ++i) {
        terms.push_back(((P[i] - V[i]) / P[i]) * W[i]);
        all_floats = all_floats && P[i] && V[i] && W[i];
        if (!all_floats) continue;
        const long double term = (wide(P[i]) - wide(V[i])) / wide(P[i]) * wide(W[i]);
        careful += term;
        magnitude += std::fabs(term);
    }
    constexpr long double LONG_DOUBLE_ROOM = 0x1p12L;
    if (all_floats && magnitude > LONG_DOUBLE_ROOM * std::fabs(careful)) {
        mpq_class exact_sum = 0;
        for (std::size_t i = 0; i < P.size(); ++i) {
            const mpq_class price = exact(P[i].value().as_float());
            exact_sum +=
                (price - exact(V[i].value().as_float())) / price * exact(W[i].value().as_float());
        }
        careful = rounded(exact_sum);
    }
    const Val c = checked_against(sum(list_of(std::move(terms))), careful);
    if (!check.require(0 < c, "the weighted contribution must be positive")) return check.failure();

    const Val R = F / c;
    std::vector<Val> revenue;
    std::vector<Val> units;
    for (const Val& wi : W)
        revenue.push_back(R * wi);
    for (std::size_t i = 0; i < P.size(); ++i)
        units.push_back((R * W[i]) / P[i]);  // the revenue formed afresh, then divided
    return finish({
        {"break_even_revenue", R},
        {"weighted_contribution_ratio", c},
        {"revenue_by_product", list_of(std::move(revenue))},
        {"units_by_product", list_of(std::move(units))},
    });
}

}  // namespace ie::procedures
