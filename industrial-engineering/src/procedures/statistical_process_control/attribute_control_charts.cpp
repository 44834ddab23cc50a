#include "procedures/statistical_process_control/attribute_control_charts.h"

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "procedures/limit_comparison.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/conversions.h"

// min and max return their first argument unless the second is strictly
// beyond it, so a limit clipped exactly at its bound is the bound written first.

namespace ie::procedures {

namespace {

// The lower limit center - 3 sigma, where sigma^2 = center (center - gap)/9
// for the chart's `gap` (so that center^2 - 9 sigma^2 = center gap). Near 0 the
// difference keeps only the last bits of the center: the limit is checked
// against center gap/(center + 3 sigma), which cancels nothing, its gap taken
// from the inputs with one rounding (a NaN gap keeps the double road).
Val lower_limit(const Val& center, const Val& sigma, long double gap) {
    const Val road = center - (3 * sigma);
    const std::optional<double> c = exactly_double(center), s = exactly_double(sigma);
    if (!road || !road.value().is(ko::py::Kind::Float) || !std::isfinite(road.value().as_float()) ||
        !c || !s)
        return max(0.0, road);
    return max(0.0, checked_against(road, *c * gap / (*c + 3.0L * *s)));
}

// (x (y + add) - 9)/per, x (y + add) - 9 rounded once (a fused multiply-add;
// y + add is exact for the whole y it is given): the gap of a chart whose
// lower limit is 0 where x (y + add) is 9. NaN where an argument is no double.
// A product past the largest double (a u chart of 1e200 per unit over 1e200
// units) leaves 9 far below its last bit: it is formed in long double, whose
// range holds it, so that the careful road never refuses what the double road
// answers.
// The counts of defectives and the sample size as typed: whether a sample's
// share q = c/n lies beyond p-bar +/- 3 sigma, on the shares themselves, with
// sigma^2 = p-bar (1 - p-bar)/n. Beyond min(1, .) and max(0, .) as well, as
// no share passes 1 or falls below 0.
struct ChartOfCounts {
    mpq_class center;
    mpq_class nine_variance;  // (3 sigma)^2
    mpq_class n;

    // Nothing for a sample size no machine integer holds.
    static std::optional<ChartOfCounts> of(const Items& counts, const Val& n) {
        if (!n.ok() || !n.value().is(ko::py::Kind::Int)) return std::nullopt;
        const mpq_class size(mpz_class(static_cast<long>(n.value().as_int())));
        mpq_class total = 0;
        for (const Val& c : counts)
            total += typed(c.value().as_float());
        const mpq_class center = total / (size * static_cast<long>(counts.size()));
        return ChartOfCounts{center, 9 * center * (1 - center) / size, size};
    }

    // The float share and limits decide where they lie apart by more than
    // their roundings.
    [[nodiscard]] bool outside(const Val& c, const Val& q, const Val& ucl, const Val& lcl) const {
        const double share = q.value().as_float();
        const double error = rounding_error(16, 4);
        const auto share_of = [&]() -> mpq_class { return typed(c.value().as_float()) / n; };
        const bool above = against_limit({share - ucl.value().as_float(), error}, [&] {
                               return against_root(share_of() - center, nine_variance);
                           }) > 0;
        return above || against_limit({lcl.value().as_float() - share, error}, [&] {
                            return against_root(center - share_of(), nine_variance);
                        }) > 0;
    }
};

long double gap_from(const Val& x, const Val& y, double add, const Val& per) {
    const std::optional<double> a = exactly_double(x), b = exactly_double(y),
                                d = exactly_double(per);
    if (!a || !b || !d) return std::numeric_limits<long double>::quiet_NaN();
    const double gap = std::fma(*a, *b + add, -9.0);
    if (!std::isfinite(gap))
        return (static_cast<long double>(*a) * (static_cast<long double>(*b) + add) - 9.0L) /
               static_cast<long double>(*d);
    return gap / static_cast<long double>(*d);
}

}  // namespace

// sigma_p = sqrt(p (1 - p) / n); limits p +/- 3 sigma_p within [0, 1].
ko::py::RuntimeResult ie_p_chart_limits(ko::py::RuntimeValue p_bar,
                                        ko::py::RuntimeValue sample_size) {
    InputChecks check;
    const Val p = check.fraction("p_bar", p_bar, 0.0, 1.0);
    const Val n = check.whole("sample_size", sample_size, 1, std::nullopt);
    if (check.failed()) return check.failure();

    const Val spread = p * (1 - p);
    const Val variance = spread / n;
    Val sigma_p = sqrt(variance);
    // A p below the normal range, or a sample so large that the variance
    // falls below it: the root of the same quotient in long double (a sample
    // size past the double range keeps the double road).
    if (left_normal_range({&spread, &variance})) {
        const ko::py::Result<double> count = ko::py::value_to_float(n.value());
        if (count) sigma_p = narrow(std::sqrt(wide(p) * (1.0L - wide(p)) / *count));
    }
    return finish({
        {"ucl", min(1.0, p + (3 * sigma_p))},
        {"lcl", lower_limit(p, sigma_p, gap_from(p, n, 9, n))},
        {"center", p},
        {"sigma_p", sigma_p},
    });
}

// sigma_np = sqrt(n p (1 - p)); limits n p +/- 3 sigma_np within [0, n].
ko::py::RuntimeResult ie_np_chart_limits(ko::py::RuntimeValue p_bar,
                                         ko::py::RuntimeValue sample_size) {
    InputChecks check;
    const Val p = check.fraction("p_bar", p_bar, 0.0, 1.0);
    const Val n = check.whole("sample_size", sample_size, 1, std::nullopt);
    if (check.failed()) return check.failure();

    const Val sigma_np = sqrt((n * p) * (1 - p));
    return finish({
        // Clipped at the int n itself.
        {"ucl", min(n, (n * p) + (3 * sigma_np))},
        {"lcl", lower_limit(n * p, sigma_np, gap_from(p, n, 9, 1))},
        {"center", n * p},
        {"sigma_np", sigma_np},
    });
}

// sigma_c = sqrt(c); limits c +/- 3 sigma_c, only the lower one clipped.
ko::py::RuntimeResult ie_c_chart_limits(ko::py::RuntimeValue c_bar) {
    InputChecks check;
    const Val c = check.positive("c_bar", c_bar);
    if (check.failed()) return check.failure();

    const Val sigma_c = sqrt(c);
    return finish({
        {"ucl", c + (3 * sigma_c)},
        {"lcl", lower_limit(c, sigma_c, gap_from(c, 1, 0, 1))},
        {"center", c},
        {"sigma_c", sigma_c},
    });
}

// sigma_u = sqrt(u / k) for samples of k units; limits u +/- 3 sigma_u, only
// the lower one clipped.
ko::py::RuntimeResult ie_u_chart_limits(ko::py::RuntimeValue u_bar, ko::py::RuntimeValue units) {
    InputChecks check;
    const Val u = check.positive("u_bar", u_bar);
    const Val k = check.positive("units", units);
    if (check.failed()) return check.failure();

    const Val rate_spread = u / k;
    Val sigma_u = sqrt(rate_spread);
    // A quotient past the largest double (or below the smallest normal one)
    // whose square root is a double again.
    if (left_normal_range({&rate_spread})) sigma_u = narrow(std::sqrt(wide(u) / wide(k)));
    return finish({
        {"ucl", u + (3 * sigma_u)},
        {"lcl", lower_limit(u, sigma_u, gap_from(u, k, 0, k))},
        {"center", u},
        {"sigma_u", sigma_u},
    });
}

// p-bar = total defectives / total inspected; limits as the p chart's; the
// samples whose fraction lies strictly outside them, numbered from 1.
ko::py::RuntimeResult ie_p_chart_from_samples(ko::py::RuntimeValue defectives,
                                              ko::py::RuntimeValue sample_size) {
    InputChecks check;
    const Val counts = check.list("defectives", defectives, 2, 500, false, true);
    const Val n = check.whole("sample_size", sample_size, 1, std::nullopt);
    if (check.failed()) return check.failure();
    const Items items_of_counts = items(counts);
    if (!items_of_counts) return items_of_counts.failure();
    for (const Val& c : items_of_counts) {
        // c <= n is compared only for a whole c.
        const Val whole = eq(c, to_int(c));
        if (!whole) return whole.result();
        if (!check.require(is_true(whole) ? c <= n : whole,
                           "each count of defectives must be a whole number no larger than the "
                           "sample size"))
            return check.failure();
    }

    const Val total = sum(counts);
    const Val p = total / (n * len(counts));
    constexpr const char* outside =
        "the average fraction defective must lie strictly between 0 and 1";
    if (!check.require(0 < p, outside) || !check.require(p < 1, outside)) return check.failure();

    const Val sigma = sqrt((p * (1 - p)) / n);
    const Val ucl = min(1.0, p + (3 * sigma));
    const Val lcl = lower_limit(p, sigma, gap_from(p, n, 9, n));
    const std::optional<ChartOfCounts> chart = ChartOfCounts::of(items_of_counts, n);
    const Val out_of_control = empty_list();
    std::int64_t i = 0;
    for (const Val& c : items_of_counts) {
        const Val q = c / n;
        const Val above = ucl < q;
        if (!above) return above.result();
        const Val beyond = is_true(above) ? above : q < lcl;
        if (!beyond) return beyond.result();
        // The verdict is the shares' as typed: a point lying exactly on a
        // limit is inside.
        if (chart ? chart->outside(c, q, ucl, lcl) : is_true(beyond)) {
            const Val appended = append(out_of_control, Val(i) + 1);
            if (!appended) return appended.result();
        }
        ++i;
    }
    return finish({
        {"p_bar", p},
        {"ucl", ucl},
        {"lcl", lcl},
        {"out_of_control", out_of_control},
        {"count_out", len(out_of_control)},
    });
}

}  // namespace ie::procedures
