#include "procedures/reliability/system_structures.h"

#include <gmpxx.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "procedures/limit_comparison.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// The constants 0 and 1 of comparisons and of 1 - x are ints; 1.0 and 0.0
// floats.

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

namespace {

// lo <= x <= hi as chained: x <= hi is compared only when lo <= x holds.
Val within(const Val& lo, const Val& x, const Val& hi) {
    const Val above = lo <= x;
    if (!above || !is_true(above)) return above;
    return x <= hi;
}

// A 1 - x below this, with x a product of probabilities near 1, has lost too
// many of its digits to the rounding of x (one component of reliability
// 1e-10 in parallel would give 1.00000008274e-10, one of 1e-300 gives 0.0):
// the small complement is formed itself, as -expm1 of the logarithm of x or
// as the sum of the chances x leaves out.
constexpr double SMALL_COMPLEMENT = 0x1p-10;

Val small_complement(const Val& plain, long double complement) {
    if (!plain || plain.value().as_float() >= SMALL_COMPLEMENT) return plain;
    return narrow(complement);
}

// Whether m parallel components of reliability r fall short of the target,
// 1 - (1 - r)^m < target: by the achieved reliability formed in floats where
// its error cannot reach the target (the typed r's rounding, carried m times,
// and each product's), otherwise as typed, (1 - r)^m against 1 - target, so
// that a target reached exactly stops the count.
bool short_of_target(const Val& achieved, const Val& fail, const Val& m, const Val& target,
                     const Val& r) {
    const double components = static_cast<double>(m.value().as_int());
    const double R = achieved.value().as_float();
    const double per_factor = 0x1p-50 / (1.0 - r.value().as_float());
    double error = (components + 4) * (R + fail.value().as_float()) * per_factor;
    // A small complement formed itself (-expm1 of m log1p(-r) in long double)
    // carries the typed r's rounding relative to R alone, as R is nearly m r,
    // and below the normal range half a subnormal step of r per component.
    if (1.0 - fail.value().as_float() < SMALL_COMPLEMENT)
        error = std::fmin(error, rounding_error(2, R) + rounding_error(components, 0));
    error += rounding_error(1, target.value().as_float());
    return against_limit({target.value().as_float() - R, error}, [&] {
               mpq_class survivors = 1 - typed(r.value().as_float());
               mpz_pow_ui(survivors.get_num_mpz_t(), survivors.get_num_mpz_t(),
                          static_cast<unsigned long>(components));
               mpz_pow_ui(survivors.get_den_mpz_t(), survivors.get_den_mpz_t(),
                          static_cast<unsigned long>(components));
               return cmp(survivors, mpq_class(1 - typed(target.value().as_float()))) <=> 0;
           }) > 0;
}

// log prod r and log prod (1 - r) over a list's items.
long double log_product(const Val& rs) {
    long double total = 0.0L;
    for (const Val& r : items(rs))
        total += std::log(wide(r));
    return total;
}

long double log_survival(const Val& rs) {
    long double total = 0.0L;
    for (const Val& r : items(rs))
        total += std::log1p(-wide(r));
    return total;
}

// sum_{j<k} C(n, j) r^j (1 - r)^(n-j), the chance that fewer than k of n work.
long double fewer_than(long double r, std::int64_t k, std::int64_t n) {
    const long double all = static_cast<long double>(n);
    long double total = 0.0L;
    for (std::int64_t j = 0; j < k; ++j) {
        const long double up = static_cast<long double>(j);
        const long double ways = std::exp(std::lgamma(all + 1.0L) - std::lgamma(up + 1.0L) -
                                          std::lgamma(all - up + 1.0L));
        total += ways * std::pow(r, up) * std::pow(1.0L - r, all - up);
    }
    return total;
}

}  // namespace

Val check_probabilities(std::string_view name, const Val& values) {
    InputChecks check;
    const Val cleaned = check.list(name, values, 1, 500, false, false);
    if (check.failed()) return check.failure();
    const std::string message = "every value of " + std::string(name) + " must lie between 0 and 1";
    for (const Val& x : items(cleaned))
        if (!check.require(within(0, x, 1), message)) return check.failure();
    return cleaned;
}

RuntimeResult ie_series_reliability(RuntimeValue reliabilities) {
    const Val rs = check_probabilities("reliabilities", reliabilities);
    if (!rs) return rs.result();

    Val system = 1.0;
    for (const Val& r : items(rs))
        system = system * r;
    return finish({
        {"reliability", system},
        {"unreliability", small_complement(1 - system, -std::expm1(log_product(rs)))},
    });
}

RuntimeResult ie_parallel_reliability(RuntimeValue reliabilities) {
    const Val rs = check_probabilities("reliabilities", reliabilities);
    if (!rs) return rs.result();

    Val fail = 1.0;
    for (const Val& r : items(rs))
        fail = fail * (1 - r);
    return finish({
        {"reliability", small_complement(1 - fail, -std::expm1(log_survival(rs)))},
        {"unreliability", fail},
    });
}

RuntimeResult ie_series_parallel_reliability(RuntimeValue stage_reliabilities) {
    InputChecks check;
    const Val stages =
        check.matrix("stage_reliabilities", stage_reliabilities, 1, std::nullopt, 1, std::nullopt);
    if (check.failed()) return check.failure();

    Val system = 1.0;
    long double log_system = 0.0L;
    for (const Val& row : items(stages)) {
        Val fail = 1.0;
        for (const Val& r : items(row)) {
            if (!check.require(within(0, r, 1), "every reliability must lie between 0 and 1"))
                return check.failure();
            fail = fail * (1 - r);
        }
        const long double log_fail = log_survival(row);
        system = system * small_complement(1 - fail, -std::expm1(log_fail));
        log_system += std::log1p(-std::exp(log_fail));
    }
    return finish({
        {"reliability", system},
        {"unreliability", small_complement(1 - system, -std::expm1(log_system))},
    });
}

RuntimeResult ie_k_out_of_n_reliability(RuntimeValue component_reliability, RuntimeValue k_needed,
                                        RuntimeValue n_installed) {
    InputChecks check;
    const Val r = check.finite("component_reliability", component_reliability);
    if (check.failed()) return check.failure();
    if (!check.require(within(0, r, 1), "component_reliability must lie between 0 and 1"))
        return check.failure();
    const Val n = check.whole("n", n_installed, 1, 1000);
    const Val k = check.whole("k", k_needed, 1, std::nullopt);
    if (check.failed()) return check.failure();
    if (!check.require(k <= n, "k must not exceed n")) return check.failure();

    Val total = 0.0;
    for (std::int64_t j = k.value().as_int(); j <= n.value().as_int(); ++j) {
        const Val c = comb(n, Val(j));
        const Val a = c * pow(r, Val(j));
        const Val b = pow(1 - r, n - Val(j));
        total = total + a * b;
        if (!total) return total.result();
    }
    // The constant first, so it wins a tie; the unreliability from the
    // uncapped total.
    return finish({
        {"reliability", min(1.0, total)},
        {"unreliability",
         small_complement(max(0.0, 1 - total),
                          fewer_than(wide(r), k.value().as_int(), n.value().as_int()))},
    });
}

RuntimeResult ie_redundancy_needed(RuntimeValue target_reliability,
                                   RuntimeValue component_reliability) {
    InputChecks check;
    const Val target = check.fraction("target_reliability", target_reliability, 0.0, 1.0);
    const Val r = check.fraction("component_reliability", component_reliability, 0.0, 1.0);
    if (check.failed()) return check.failure();

    // A repeated product, not a power: the loop stops as soon as 1 - fail
    // reaches the target, equality included.
    Val m = 1;
    Val fail = 1 - r;
    const long double log_one = std::log1p(-wide(r));
    for (;;) {
        // A small target is compared with the achieved reliability formed
        // itself: 1 - fail of a tiny r is 0.0 and would never reach it.
        const Val achieved = small_complement(1 - fail, -std::expm1(wide(m) * log_one));
        const Val short_of = achieved < target;
        if (!short_of) return short_of.result();
        if (!short_of_target(achieved, fail, m, target, r)) break;
        m = m + 1;
        fail = fail * (1 - r);
        if (!check.require(m <= 10000, "more than 10000 components would be needed"))
            return check.failure();
    }
    return finish({
        {"components", m},
        {"achieved_reliability", small_complement(1 - fail, -std::expm1(wide(m) * log_one))},
    });
}

}  // namespace ie::procedures
