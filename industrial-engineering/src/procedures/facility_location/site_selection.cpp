#include "procedures/facility_location/site_selection.h"

#include <gmpxx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/exact_sums.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/list_value.h"

namespace ie::procedures {

namespace {

constexpr std::int64_t MAX_SITES = 100;
constexpr std::int64_t MAX_FACTORS = 100;

enum class Wins { Smallest, Largest };

double magnitude(double x) {
    return std::fabs(x);
}
mpq_class magnitude(const mpq_class& x) {
    return abs(x);
}

// The 0-based best site: one scan in site order from site 0 itself, where site
// i replaces the best b only when it beats v_b by more than the margin
// 1e-12 * max(unit, |v_b|), taken from the current best each time. The unit is
// 1, or a million times the largest magnitude among the values where that is
// below 1: the margin is never wider than a millionth of the values it
// compares, so values that all lie far below 1 (costs near 1e-300) are told
// apart as the same values near 1 are, not all taken as equal. The values are
// the printed doubles, or exact ones where those have lost their digits.
template <class Number>
std::int64_t best_site(const std::vector<Number>& values, Wins wins) {
    Number largest = 0.0;
    for (const Number& v : values)
        if (largest < magnitude(v)) largest = magnitude(v);
    const Number million_times = Number(1e6) * largest;
    const Number unit = million_times < 1.0 ? million_times : Number(1.0);
    std::size_t b = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Number& vb = values[b];
        const Number margin = Number(1e-12) * (unit < magnitude(vb) ? magnitude(vb) : unit);
        const bool better = wins == Wins::Smallest ? values[i] < vb - margin : vb + margin < values[i];
        if (better) b = i;
    }
    return static_cast<std::int64_t>(b);
}

// Whether a product of two floats with non-zero factors leaves the normal
// range of a double (taken aside in long double, no step charged).
bool product_left_range(const Val& u, const Val& v) {
    if (!is_float(u) || !is_float(v)) return false;
    const long double product = wide(u) * wide(v);
    return product != 0.0L && !within_normal_range({product});
}

// The best site of the values (totals or scores) and the list printed: the
// doubles as they are, or where a product left the normal range of a double,
// `exact` (the same values exactly), each printed rounded once and the best
// site judged on them, never on values that lost their digits below the
// normal range.
struct Sites {
    Val printed;
    Val best;

    static Sites of(const Val& values, const std::optional<std::vector<mpq_class>>& exact,
                    Wins wins) {
        if (exact) {
            std::vector<double> printed;
            for (const mpq_class& v : *exact)
                printed.push_back(rounded(v));
            return {Val(ko::py::new_float_list_value(printed)), Val(best_site(*exact, wins))};
        }
        const std::optional<FloatList> doubles = FloatList::read(values);
        if (!doubles) return {values, values};
        const std::vector<double> v(doubles->values().begin(), doubles->values().end());
        return {values, Val(best_site(v, wins))};
    }
};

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
    bool left_range = false;
    for (const Val& p : pairs) {
        const Val total = item(p, 0) + item(p, 1) * Q;
        if (!total) return total.result();
        left_range = left_range || product_left_range(item(p, 1), Q);
        (void)append(total_costs, total);
    }
    std::optional<std::vector<mpq_class>> exact_totals;
    const std::optional<FloatList> fixed = FloatList::read(F);
    const std::optional<FloatList> variable = FloatList::read(V);
    if (left_range && fixed && variable && is_float(Q)) {
        exact_totals.emplace();
        for (std::size_t i = 0; i < fixed->size(); ++i)
            exact_totals->push_back(exact((*fixed)[i]) +
                                    exact((*variable)[i]) * exact(Q.value().as_float()));
    }
    const Sites sites = Sites::of(total_costs, exact_totals, Wins::Smallest);
    if (!sites.best) return sites.best.result();
    const Val& b = sites.best;
    return finish({
        {"total_costs", sites.printed},
        {"best_site", b + 1},
        {"best_cost", item(sites.printed, b)},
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
    bool left_range = false;
    for (const Val& row : rows) {
        Items pairs = items(zip(w, row));
        if (!pairs) return pairs.failure();
        Val terms = empty_list();
        for (const Val& p : pairs) {
            const Val term = item(p, 0) * item(p, 1);
            if (!term) return term.result();
            left_range = left_range || product_left_range(item(p, 0), item(p, 1));
            (void)append(terms, term);
        }
        (void)append(weighted_scores, sum(terms));
    }
    std::optional<std::vector<mpq_class>> exact_scores;
    const std::optional<FloatList> weight_list = FloatList::read(w);
    for (const Val& row : rows) {
        const std::optional<FloatList> row_scores = FloatList::read(row);
        if (!left_range || !weight_list || !row_scores) break;
        if (!exact_scores) exact_scores.emplace();
        mpq_class score = 0;
        for (std::size_t j = 0; j < weight_list->size(); ++j)
            score += exact((*weight_list)[j]) * exact((*row_scores)[j]);
        exact_scores->push_back(score);
    }
    if (exact_scores && exact_scores->size() != rows.size()) exact_scores.reset();
    const Sites sites = Sites::of(weighted_scores, exact_scores, Wins::Largest);
    if (!sites.best) return sites.best.result();
    const Val& b = sites.best;
    return finish({
        {"weighted_scores", sites.printed},
        {"best_site", b + 1},
        {"best_score", item(sites.printed, b)},
    });
}

}  // namespace ie::procedures
