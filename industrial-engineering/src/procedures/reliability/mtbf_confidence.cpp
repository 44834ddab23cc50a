#include "procedures/reliability/mtbf_confidence.h"

#include "procedures/reliability/chi_square.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/str_value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

namespace {

// Below this tail probability 1 - (Poisson sum) keeps too few digits of the
// tail for a bound's twelve: the quantile is found from the tail itself.
constexpr double SMALL_TAIL = 0x1p-10;

// 2T over the quantile of 2k degrees of freedom at which the distribution
// function is p, its upper tail q (1 - p, exact where q is the small one).
// 2T past the largest double (or subnormal) is divided in long double.
Val bound(const Val& T, const Val& p, const Val& q, const Val& k) {
    if (!p) return p;
    if (!q) return q;
    if (p.value().as_float() < SMALL_TAIL)
        return narrow(2.0L * wide(T) / chi_square_lower_quantile(wide(p), k.value().as_int()));
    if (q.value().as_float() < SMALL_TAIL)
        return narrow(2.0L * wide(T) / chi_square_upper_quantile(wide(q), k.value().as_int()));
    const Val two_T = 2 * T;
    const Val quantile = chi_square_quantile(p, k);
    if (!quantile) return quantile;
    if (left_normal_range({&two_T})) return narrow(2.0L * wide(T) / wide(quantile));
    return two_T / quantile;
}

}  // namespace

RuntimeResult ie_mtbf_confidence(RuntimeValue total_time, RuntimeValue failures,
                                 RuntimeValue confidence, RuntimeValue test) {
    InputChecks check;
    const Val T = check.positive("total_time", total_time);
    const Val r = check.whole("failures", failures, 1, 10000);
    const Val C = check.fraction("confidence", confidence, 0.0, 1.0);
    if (check.failed()) return check.failure();
    const Val time_terminated = ko::py::new_str_value("time");
    const Val kinds = tuple_of({time_terminated, ko::py::new_str_value("failure")});
    if (!check.require(contains(kinds, test),
                       "test is 'time' (time-terminated) or 'failure' (failure-terminated)"))
        return check.failure();

    // Degrees of freedom; the quantiles take half of them.
    const Val d = is_true(eq(test, time_terminated)) ? (2 * r) + 2 : 2 * r;
    const Val alpha = 1 - C;
    const Val mtbf = T / r;
    const Val lower_one_sided = bound(T, C, alpha, floordiv(d, 2));
    const Val half_alpha = alpha / 2;
    const Val upper_confidence = 1 - half_alpha;
    const Val lower_two_sided = bound(T, upper_confidence, half_alpha, floordiv(d, 2));
    // 2r degrees of freedom for both kinds of test; alpha / 2 formed again.
    const Val upper_two_sided = bound(T, alpha / 2, upper_confidence, r);
    return finish({
        {"mtbf", mtbf},
        {"lower_one_sided", lower_one_sided},
        {"lower_two_sided", lower_two_sided},
        {"upper_two_sided", upper_two_sided},
    });
}

}  // namespace ie::procedures
