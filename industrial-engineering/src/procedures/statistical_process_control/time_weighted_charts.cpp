#include "procedures/statistical_process_control/time_weighted_charts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/statistical_process_control/cusum_sums.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {
namespace {

// 1 - (1 - lambda)^n in long double; for a small lambda as
// -expm1(n log1p(-lambda)), which keeps the digits 1 - (1 - lambda) loses.
long double ewma_weight(long double lambda, long double n) {
    if (lambda < 0.5L) return -std::expm1(n * std::log1p(-lambda));
    return 1.0L - std::pow(1.0L - lambda, n);
}

// Whether 1 - (1 - lambda)^(2i) has lost digits a 12-digit answer shows: the
// rounding of 1 - lambda, about 2^-53 and raised to the power 2i, leaves the
// weight an absolute error near 2i 2^-53, past 2^-45 of it once the weight
// is below 2i 2^-8 (a smoothing under about 1e-3).
bool weight_cancelled(const Val& weight, const Val& i) {
    return weight && weight.value().as_float() < 2.0L * wide(i) * 0x1p-8L;
}

}  // namespace

// Limits mu0 +/- L sigma sqrt(r (1 - (1 - lambda)^(2i))) with r = lambda/(2 - lambda);
// in the steady state mu0 +/- L sigma sqrt(r).
ko::py::RuntimeResult ie_ewma_limits(ko::py::RuntimeValue target, ko::py::RuntimeValue sigma,
                                     ko::py::RuntimeValue smoothing,
                                     ko::py::RuntimeValue limit_sigma,
                                     ko::py::RuntimeValue sample_number) {
    InputChecks check;
    const Val mu0 = check.finite("target", target);
    const Val s = check.positive("sigma", sigma);
    if (check.failed()) return check.failure();
    // A smoothing of exactly 1 (no smoothing) passes: the bound is a hair
    // above it, added at run time, and prints as "1".
    const Val just_above_one = Val(1.0) + 1e-12;
    if (!just_above_one) return just_above_one.result();
    const Val lam = check.fraction("smoothing", smoothing, 0.0, just_above_one.value().as_float());
    const Val L = check.positive("limit_sigma", limit_sigma);
    const Val i = check.whole("sample_number", sample_number, 1, 100000);
    if (check.failed()) return check.failure();

    const Val r = lam / (2 - lam);
    const Val LS = L * s;
    const Val weight = 1 - pow(1 - lam, 2 * i);
    const Val variance_factor = r * weight;
    Val h = LS * sqrt(variance_factor);
    const Val LS_again = L * s;
    Val hs = LS_again * sqrt(r);
    // The half-width divided back by L, not sigma sqrt(...) formed anew.
    Val sd_ewma = h / L;
    // A width L sigma past the largest double or below the normal range, a
    // smoothing so small that r underflows or 1 - lambda rounds to 1 (the
    // weight then 0.0), or a weight that has cancelled the digits it shows:
    // the widths in long double, and sd_ewma as sigma times its root.
    if (left_normal_range({&r, &LS, &weight, &variance_factor, &h, &hs, &sd_ewma}) ||
        weight_cancelled(weight, i)) {
        const long double lambda = wide(lam);
        const long double r_wide = lambda / (2.0L - lambda);
        const long double root = std::sqrt(r_wide * ewma_weight(lambda, 2.0L * wide(i)));
        h = narrow(wide(L) * wide(s) * root);
        hs = narrow(wide(L) * wide(s) * std::sqrt(r_wide));
        sd_ewma = narrow(wide(s) * root);
    }
    return finish({
        {"ucl", mu0 + h},
        {"lcl", mu0 - h},
        {"ucl_steady", mu0 + hs},
        {"lcl_steady", mu0 - hs},
        {"sd_ewma", sd_ewma},
    });
}

// C+_j = max(0, (x_j - (mu0 + K)) + C+_(j-1)); C-_j = max(0, ((mu0 - K) - x_j) + C-_(j-1));
// a signal when either is above H.
ko::py::RuntimeResult ie_tabular_cusum(ko::py::RuntimeValue data, ko::py::RuntimeValue target,
                                       ko::py::RuntimeValue k, ko::py::RuntimeValue h) {
    InputChecks check;
    const Val xs = check.list("data", data, 1, 10000, false, false);
    const Val mu0 = check.finite("target", target);
    const Val K = check.nonnegative("k", k);
    const Val H = check.positive("h", h);
    if (check.failed()) return check.failure();

    // mu0 + K rounds before x is taken from it, and each sum carries the
    // roundings before it: the sums taken aside with more bits check what
    // the doubles print, and decide the signal.
    const std::optional<FloatList> observed = FloatList::read(xs);
    std::optional<CusumSums> careful;
    if (observed)
        careful = cusum_sums(observed->values(), mu0.value().as_float(), K.value().as_float(),
                             H.value().as_float());
    Val c_plus = 0.0;
    Val c_minus = 0.0;
    Val first_signal = 0;
    const Val plus_values = empty_list();
    const Val minus_values = empty_list();
    const Items observations = items(xs);
    if (!observations) return observations.failure();
    std::int64_t j = 0;
    for (const Val& x : observations) {
        c_plus = max(0.0, (x - (mu0 + K)) + c_plus);
        c_minus = max(0.0, ((mu0 - K) - x) + c_minus);
        if (careful) {
            const auto at = static_cast<std::size_t>(j);
            c_plus = checked_against(c_plus, careful->plus[at]);
            c_minus = checked_against(c_minus, careful->minus[at]);
        }
        const Val appended = append(plus_values, c_plus);
        if (!appended) return appended.result();
        const Val appended_too = append(minus_values, c_minus);
        if (!appended_too) return appended_too.result();
        if (is_true(eq(first_signal, 0))) {
            // Strictly above H; C- is looked at only when C+ is not.
            const Val above = H < c_plus;
            if (!above) return above.result();
            const Val signal = is_true(above) ? above : H < c_minus;
            if (!signal) return signal.result();
            if (is_true(signal)) first_signal = Val(j) + 1;
        }
        ++j;
    }
    if (careful) first_signal = Val(careful->first_signal);
    return finish({
        {"first_signal", first_signal},
        {"c_plus", plus_values},
        {"c_minus", minus_values},
        {"final_c_plus", c_plus},
        {"final_c_minus", c_minus},
    });
}

namespace {

// A difference below 1/16 of the larger of its terms has cancelled four or more
// leading bits. Where beta is near 1, 1 - beta keeps only the bits beta's
// rounding leaves it: past that the probability of a signal is taken as the
// two tails outside the limits themselves, which hold every digit it shows.
constexpr double CANCELLING_COMPLEMENT = 1.0 / 16;

Val detection_probability(const Val& beta, const Val& L, const Val& d) {
    const Val complement = 1 - beta;
    if (!complement || !complement.value().is(ko::py::Kind::Float) ||
        complement.value().as_float() >= CANCELLING_COMPLEMENT)
        return complement;
    return normal_upper_tail(L - d) + normal_cdf((-L) - d);
}

}  // namespace

// beta = Phi(L - d) - Phi(-L - d) with d = shift sqrt(n); ARL = 1/(1 - beta);
// in control alpha = 2 (1 - Phi(L)) and ARL0 = 1/alpha.
ko::py::RuntimeResult ie_arl_shewhart(ko::py::RuntimeValue shift,
                                      ko::py::RuntimeValue subgroup_size,
                                      ko::py::RuntimeValue limit_sigma) {
    InputChecks check;
    const Val k = check.nonnegative("shift", shift);
    const Val n = check.whole("subgroup_size", subgroup_size, 1, 1000);
    const Val L = check.positive("limit_sigma", limit_sigma);
    if (check.failed()) return check.failure();
    if (!check.require(L <= 6, "limit_sigma must be at most 6")) return check.failure();

    const Val d = k * sqrt(n);
    const Val upper = normal_cdf(L - d);
    Val beta = upper - normal_cdf((-L) - d);
    // Narrow limits leave beta a small difference of two near-equal chances
    // (0.0 for L = 1e-300 and no shift, beside a true 7.98e-301): past four
    // cancelled bits it is taken as the chance between the limits itself.
    if (beta && upper && wide(beta) < wide(upper) * CANCELLING_COMPLEMENT)
        beta = narrow(normal_between(-wide(L) - wide(d), wide(L) - wide(d), 2 * wide(L)));
    const Val alpha = 2 * normal_upper_tail(L);
    const Val detection = detection_probability(beta, L, d);
    return finish({
        {"arl", 1 / detection},
        {"beta", beta},
        {"detection_probability", detection},
        {"arl_in_control", 1 / alpha},
    });
}

}  // namespace ie::procedures
