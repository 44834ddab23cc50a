#include "procedures/inventory/newsvendor_poisson.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

#include "procedures/inventory/newsvendor_and_loss_functions.h"
#include "procedures/limit_comparison.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/conversions.h"

namespace ie::procedures {

namespace {

constexpr const char* EQUALLY_GOOD =
    "two order quantities are equally good (the cumulative probability equals the critical ratio)";

// Below this, 1 - cum has cancelled eleven bits of cum, and with them the
// twelfth digit of the stockout probability.
constexpr double SMALL_STOCKOUT = 1.0 / 2048;

// The probabilities past position Q in the list, summed from the far end in
// long double: P(D > Q) where 1 - F(Q) would cancel (the list reaches far
// enough that what lies past it does not show in twelve digits).
Val tail_past(const Val& probs, std::int64_t Q, std::int64_t terms) {
    long double tail = 0;
    for (std::int64_t k = terms - 1; k > Q; --k) {
        const Val term = item(probs, k);
        if (!term) return term;
        tail += wide(term);
    }
    return narrow(tail);
}

// e^-mu sum_{j<=k} mu^j / j!, every step rounded one way (e^-mu the other
// way in mu, as it falls where mu rises).
void poisson_cdf(mpfr_ptr out, const mpq_class& mu, std::int64_t k, mpfr_rnd_t r,
                 mpfr_prec_t bits) {
    BracketNumber m(bits), term(bits);
    mpfr_set_q(m, mu.get_mpq_t(), opposite(r));
    mpfr_neg(m, m, MPFR_RNDN);  // exact
    BracketNumber e(bits);
    mpfr_exp(e, m, r);
    mpfr_set_q(m, mu.get_mpq_t(), r);
    mpfr_set_ui(term, 1, r);
    mpfr_set_ui(out, 1, r);
    for (std::int64_t j = 1; j <= k; ++j) {
        mpfr_mul(term, term, m, r);
        mpfr_div_ui(term, term, static_cast<unsigned long>(j), r);
        mpfr_add(out, out, term, r);
    }
    mpfr_mul(out, out, e, r);
}

// The order of the cumulative probability F(k) against the critical ratio,
// both as typed: the scan's float F(k) decides where its error (each
// probability's recurrence, the typed mean's rounding) and the ratio's cannot
// reach their difference; otherwise brackets of F(k) do. F(k), e^-mu times a
// rational, never equals the ratio; nothing where the finest bracket still
// holds it.
std::optional<std::strong_ordering> cdf_against_ratio(const Val& cum, std::int64_t k,
                                                      const Val& mu, const Val& newsvendor) {
    const double mean = mu.value().as_float();
    const double error = rounding_error(4 * static_cast<double>(k) + mean + 8, 1) +
                         critical_ratio_error(newsvendor);
    const double difference = cum.value().as_float() - item(newsvendor, 3).value().as_float();
    if (difference > error) return std::strong_ordering::greater;
    if (difference < -error) return std::strong_ordering::less;
    const mpq_class m = typed(mean);
    return bracketed_against(
        [&](long bits) {
            return directed_bracket(bits, [&](mpfr_ptr out, mpfr_rnd_t r, mpfr_prec_t b) {
                poisson_cdf(out, m, k, r, b);
            });
        },
        typed_critical_ratio(newsvendor));
}

// A count or position as a machine integer, or the runtime's refusal.
ko::py::Result<std::int64_t> count_of(const Val& n) {
    if (!n) return std::unexpected(n.error());
    return ko::py::value_to_i64(n.value());
}

}  // namespace

// Q = min{k : F(k) > CR}; E[leftover] = sum_{k<Q} (Q - k) P(k); E[sales] = Q - E[leftover].
ko::py::RuntimeResult ie_newsvendor_poisson(ko::py::RuntimeValue price, ko::py::RuntimeValue cost,
                                            ko::py::RuntimeValue mean_demand,
                                            ko::py::RuntimeValue salvage) {
    const Val newsvendor = newsvendor_common(price, cost, salvage);
    if (!newsvendor) return newsvendor.result();
    const Val p = item(newsvendor, 0);
    const Val c = item(newsvendor, 1);
    const Val v = item(newsvendor, 2);
    const Val cr = item(newsvendor, 3);
    InputChecks check;
    const Val mu = check.positive("mean_demand", mean_demand);
    if (check.failed()) return check.failure();
    if (!check.require(mu <= 500, "mean_demand must be at most 500 for the Poisson model"))
        return check.failure();

    // The list reaches about 40 deviations and 40 units past the mean: 190 for
    // a mean of 12, 1434 for 500.
    const Val n = to_int((mu + (40 * sqrt(mu))) + 40);
    const Val probs = poisson_probabilities(mu, n);
    const ko::py::Result<std::int64_t> terms = count_of(n + 1);
    if (!terms) return std::unexpected(terms.error());

    Val cum = 0.0;
    Val Q = ko::py::none_value();
    for (std::int64_t k = 0; k < *terms; ++k) {
        cum = cum + item(probs, k);
        // The float tests are taken, and charged, as before; the verdict is
        // that of F(k) against the ratio as typed.
        const Val near = abs(cum - cr) <= 1e-12;
        if (!near) return near.result();
        const Val beyond = cr < cum;
        if (!beyond) return beyond.result();
        const std::optional<std::strong_ordering> passed =
            cdf_against_ratio(cum, k, mu, newsvendor);
        if (!passed) return ko::py::raise(ko::py::ExceptionKind::Value, EQUALLY_GOOD);
        if (*passed > 0) {
            Q = Val(k);
            break;
        }
    }
    // A ratio so near 1 that no quantity within the list's reach passes it
    // (prices whose ratio rounds to 1.0): no quantity stands out.
    if (Q.value().is(ko::py::Kind::None))
        return ko::py::raise(ko::py::ExceptionKind::Value, EQUALLY_GOOD);

    const ko::py::Result<std::int64_t> below_Q = count_of(Q);
    if (!below_Q) return std::unexpected(below_Q.error());
    Val leftover = 0.0;
    for (std::int64_t k = 0; k < *below_Q; ++k)
        leftover = leftover + ((Q - Val(k)) * item(probs, k));
    const Val sales = Q - leftover;
    // cum as the scan left it, P(Q) included.
    Val stockout = 1 - cum;
    if (stockout && wide(stockout) < SMALL_STOCKOUT) stockout = tail_past(probs, *below_Q, *terms);
    return finish({
        {"Q", Q},
        {"critical_ratio", cr},
        {"expected_sales", sales},
        {"expected_leftover", leftover},
        {"expected_profit", checked_against(((p * sales) + (v * leftover)) - (c * Q),
                                            newsvendor_profit(p, c, v, wide(sales), wide(leftover)))},
        {"stockout_probability", stockout},
    });
}

}  // namespace ie::procedures
