#include "procedures/facility_location/site_selection.h"

#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/result_finishing.h"
#include "procedures/typed_decimal.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "py/list_value.h"

namespace ie::procedures {

namespace {

constexpr std::int64_t MAX_SITES = 100;
constexpr std::int64_t MAX_FACTORS = 100;

enum class Wins { Smallest, Largest };

// The 0-based best site: one scan in site order from site 0 itself, where
// site i replaces the best only when its typed value is strictly better, so
// sites whose typed values are equal leave the lower site number best.
std::int64_t best_site(const std::vector<TypedDecimal>& values, Wins wins) {
    std::size_t b = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (wins == Wins::Smallest ? values[i] < values[b] : values[b] < values[i]) b = i;
    return static_cast<std::int64_t>(b);
}

// The values (totals or scores) as printed, each the typed value rounded
// once, and the best site among the typed values. `values` is the runtime's
// list, passed on where the typed ones could not be read (it then holds its
// failure).
struct Sites {
    Val printed;
    Val best;

    static Sites of(const Val& values, const std::optional<std::vector<TypedDecimal>>& typed,
                    Wins wins) {
        if (!values || !typed) return {values, values};
        std::vector<double> printed;
        printed.reserve(typed->size());
        for (const TypedDecimal& v : *typed)
            printed.push_back(v.rounded());
        return {Val(ko::py::new_float_list_value(printed)), Val(best_site(*typed, wins))};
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
    for (const Val& p : pairs) {
        const Val total = item(p, 0) + item(p, 1) * Q;
        if (!total) return total.result();
        (void)append(total_costs, total);
    }
    // Totals and their comparison on the costs as typed: sites tie only where
    // their typed totals are equal, and a total's digits never depend on
    // whether a product left the range of a double.
    std::optional<std::vector<TypedDecimal>> typed_totals;
    const std::optional<FloatList> fixed = FloatList::read(F);
    const std::optional<FloatList> variable = FloatList::read(V);
    if (fixed && variable && is_float(Q)) {
        const TypedDecimal volume_typed = TypedDecimal::of(Q.value().as_float());
        typed_totals.emplace();
        for (std::size_t i = 0; i < fixed->size(); ++i)
            typed_totals->push_back(TypedDecimal::of((*fixed)[i]) +
                                    TypedDecimal::of((*variable)[i]) * volume_typed);
    }
    const Sites sites = Sites::of(total_costs, typed_totals, Wins::Smallest);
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
    // Scores and their comparison on the weights and scores as typed, each
    // list in one unit, so a row's score is a sum of integer products.
    std::optional<std::vector<TypedDecimal>> typed_scores;
    const std::optional<FloatList> weight_list = FloatList::read(w);
    if (weight_list) {
        const TypedUnits weights_typed = TypedUnits::of(weight_list->values());
        typed_scores.emplace();
        for (const Val& row : rows) {
            const std::optional<FloatList> row_scores = FloatList::read(row);
            if (!row_scores || row_scores->size() != weight_list->size()) {
                typed_scores.reset();
                break;
            }
            const TypedUnits scores_typed = TypedUnits::of(row_scores->values());
            mpz_class score = 0;
            for (std::size_t j = 0; j < weight_list->size(); ++j)
                score += weights_typed.units[j] * scores_typed.units[j];
            typed_scores->push_back(
                TypedDecimal::in_units(score, weights_typed.exponent + scores_typed.exponent));
        }
    }
    const Sites sites = Sites::of(weighted_scores, typed_scores, Wins::Largest);
    if (!sites.best) return sites.best.result();
    const Val& b = sites.best;
    return finish({
        {"weighted_scores", sites.printed},
        {"best_site", b + 1},
        {"best_score", item(sites.printed, b)},
    });
}

}  // namespace ie::procedures
