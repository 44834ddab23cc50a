#include "procedures/facility_location/site_selection.h"

#include <cmath>
#include <cstdint>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

constexpr std::int64_t MAX_SITES = 100;
constexpr std::int64_t MAX_FACTORS = 100;

enum class Wins { Smallest, Largest };

// The 0-based best site: one scan in site order from site 0 itself, where site
// i replaces the best b only when it beats v_b by more than the margin
// 1e-12 * max(unit, |v_b|), taken from the current best each time. The unit is
// 1, or a million times the largest magnitude among the values where that is
// below 1: the margin is never wider than a millionth of the values it
// compares, so values that all lie far below 1 (costs near 1e-300) are told
// apart as the same values near 1 are, not all taken as equal.
Val best_site(const Val& values, Wins wins) {
    Items candidates = items(values);
    if (!candidates) return candidates.failure();
    double largest = 0.0;
    for (const Val& v : candidates)
        if (is_float(v)) largest = std::fmax(largest, std::fabs(v.value().as_float()));
    const Val unit = std::fmin(1.0, 1e6 * largest);
    Val b = Val(std::int64_t{0});
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Val vb = item(values, b);
        const Val margin = 1e-12 * max(unit, abs(vb));
        const Val v = candidates[i];
        const Val better = wins == Wins::Smallest ? v < vb - margin : vb + margin < v;
        if (!better) return better;
        if (is_true(better)) b = Val(static_cast<std::int64_t>(i));
    }
    return b;
}

}  // namespace

RuntimeResult ie_location_cost_volume(RuntimeValue fixed_costs, RuntimeValue variable_costs,
                                      RuntimeValue volume) {
    InputChecks check;
    const Val F = check.list("fixed_costs", fixed_costs, 2, MAX_SITES, false, true);
    const Val V = check.list("variable_costs", variable_costs, 2, MAX_SITES, false, true);
    if (check.failed()) return check.failure();
    if (!check.require(eq(len(F), len(V)),
                       "fixed_costs and variable_costs must have the same number of values"))
        return check.failure();
    const Val Q = check.nonnegative("volume", volume);
    if (check.failed()) return check.failure();

    // F_i + v_i Q: the product first; no sum across sites.
    Items pairs = items(zip(F, V));
    if (!pairs) return pairs.failure();
    Val total_costs = empty_list();
    for (const Val& p : pairs) {
        Val total = item(p, 0) + item(p, 1) * Q;
        if (!total) return total.result();
        // A product below the normal range keeps its bits in long double.
        const long double product = wide(item(p, 1)) * wide(Q);
        if (product != 0.0L && !within_normal_range({product}))
            total = narrow(wide(item(p, 0)) + product);
        (void)append(total_costs, total);
    }
    const Val b = best_site(total_costs, Wins::Smallest);
    return finish({
        {"total_costs", total_costs},
        {"best_site", b + 1},
        {"best_cost", item(total_costs, b)},
    });
}

RuntimeResult ie_factor_rating(RuntimeValue weights, RuntimeValue scores) {
    InputChecks check;
    const Val w = check.list("weights", weights, 1, MAX_FACTORS, false, true);
    if (check.failed()) return check.failure();
    const Val S = check.matrix("scores", scores, 1, len(w).value().as_int(), 1, std::nullopt);
    if (check.failed()) return check.failure();

    // S_i = sum_j w_j s_ij, each row's terms summed with compensation.
    Items rows = items(S);
    if (!rows) return rows.failure();
    Val weighted_scores = empty_list();
    for (const Val& row : rows) {
        Items pairs = items(zip(w, row));
        if (!pairs) return pairs.failure();
        Val terms = empty_list();
        for (const Val& p : pairs) {
            const Val term = item(p, 0) * item(p, 1);
            if (!term) return term.result();
            (void)append(terms, term);
        }
        (void)append(weighted_scores, sum(terms));
    }
    const Val b = best_site(weighted_scores, Wins::Largest);
    return finish({
        {"weighted_scores", weighted_scores},
        {"best_site", b + 1},
        {"best_score", item(weighted_scores, b)},
    });
}

}  // namespace ie::procedures
