#include "procedures/work_measurement/study_sample_sizes.h"

#include <cmath>
#include <numbers>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// The z of a two-sided confidence level c: 1 - c, halved, taken from 1. A
// level below half a unit in the last place of 1 leaves 1 - c at 1 and z at 0;
// there z is c sqrt(pi/2), the first term of its series (the next is pi c^2 / 12
// times it, far below the last digit).
bool below_one_ulp(const Val& c) {
    return c && c.value().is(ko::py::Kind::Float) && 1.0 - c.value().as_float() == 1.0;
}

long double series_z(const Val& c) {
    return wide(c) * std::sqrt(std::numbers::pi_v<long double> / 2);
}

// z as a double, and unrounded for the long-double road.
struct TwoSidedZ {
    Val z;
    long double unrounded;
};

// The standard normal density.
long double density(long double z) {
    return std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi_v<long double>);
}

// Whether the rounding of p = 1 - (1 - c)/2 can move z by more than a few units
// in its last place: p keeps c/2 only to an absolute 1e-16 or so, which a small
// z, or the thin tail past a large one, turns into lost digits. A change dp in p
// moves z by dp over the density at z.
bool rounding_moves_z(const Val& c, const Val& p, const Val& z) {
    constexpr long double FEW_UNITS = 0x1p-50L;  // 8 units in the last place of z
    const long double dp = (wide(p) - 0.5L) - wide(c) / 2;
    const long double zw = wide(z);
    return std::fabs(dp) > FEW_UNITS * zw * density(zw);
}

// sqrt(2) erfinv(c) by Newton steps in long double from a start near it: on
// erf for a small level, on erfc (1 - c is exact for c >= 1/2) for a level
// near 1, whose tail erf would round away.
long double z_of_level(long double c, long double start) {
    const long double root2 = std::sqrt(2.0L);
    long double z = start;
    for (int step = 0; step < 100; ++step) {
        const long double miss =
            c < 0.5L ? std::erf(z / root2) - c : (1 - c) - std::erfc(z / root2);
        const long double move = miss / (2 * density(z));
        z -= move;
        if (!(std::fabs(move) > std::fabs(z) * 0x1p-63L)) break;
    }
    return z;
}

TwoSidedZ two_sided_z(const Val& c) {
    if (below_one_ulp(c)) {
        const long double z = series_z(c);
        return {narrow(z), z};
    }
    const Val p = 1 - ((1 - c) / 2);
    const Val z = normal_quantile(p);
    // Near 1, p can round to 1.0 itself, where the quantile refuses.
    if (z && !rounding_moves_z(c, p, z)) return {z, wide(z)};
    // Far in the tail, the lower quantile of (1 - c)/2, which is exact, starts
    // nearer; elsewhere z itself is near enough.
    const Val start = wide(c) >= 0.5L ? -normal_quantile((1 - c) / 2) : z;
    if (!start) return {start, 0.0L};
    const long double zw = z_of_level(wide(c), wide(start));
    return {narrow(zw), zw};
}

// The observations needed for an exact count that is above 0: at least one,
// even where the exact count underflows to 0.0.
Val observations_needed(const Val& exact) {
    const Val count = ceil_int(exact);
    if (count && count.value().is(ko::py::Kind::Int) && count.value().as_int() == 0) return 1;
    return count;
}

}  // namespace

ko::py::RuntimeResult ie_work_sampling_sample_size(ko::py::RuntimeValue proportion,
                                                   ko::py::RuntimeValue accuracy,
                                                   ko::py::RuntimeValue confidence) {
    InputChecks check;
    const Val p = check.fraction("proportion", proportion, 0.0, 1.0);
    const Val h = check.fraction("accuracy", accuracy, 0.0, 1.0);
    const Val c = check.fraction("confidence", confidence, 0.0, 1.0);
    if (check.failed()) return check.failure();

    const auto [z, z_unrounded] = two_sided_z(c);
    // z times itself, not z squared: one step more, and the product's own rounding.
    const Val share = ((z * z) * p) * (1 - p);
    const Val spread = h * h;
    Val exact = share / spread;
    // A tiny proportion or accuracy takes the products below the normal range.
    if (left_normal_range({&z, &share, &spread, &exact})) {
        const long double zw = z_unrounded;
        const long double pw = wide(p);
        exact = narrow(zw * zw * pw * (1.0L - pw) / (wide(h) * wide(h)));
    }
    return finish({
        {"sample_size", observations_needed(exact)},
        {"exact", exact},
        {"z", z},
    });
}

ko::py::RuntimeResult ie_time_study_sample_size(ko::py::RuntimeValue mean, ko::py::RuntimeValue sd,
                                                ko::py::RuntimeValue accuracy,
                                                ko::py::RuntimeValue confidence) {
    InputChecks check;
    const Val x_bar = check.positive("mean", mean);
    const Val s = check.positive("sd", sd);
    const Val h = check.fraction("accuracy", accuracy, 0.0, 1.0);
    const Val c = check.fraction("confidence", confidence, 0.0, 1.0);
    if (check.failed()) return check.failure();

    const auto [z, z_unrounded] = two_sided_z(c);
    // The accuracy is relative: h x-bar is the absolute half-width.
    const Val deviation = z * s;
    const Val half_width = h * x_bar;
    const Val ratio = deviation / half_width;
    Val exact = pow(ratio, 2);
    // A huge or tiny mean or deviation takes the products out of the normal range.
    if (left_normal_range({&z, &deviation, &half_width, &ratio, &exact})) {
        const long double r = z_unrounded * wide(s) / (wide(h) * wide(x_bar));
        exact = narrow(r * r);
    }
    return finish({
        {"sample_size", observations_needed(exact)},
        {"exact", exact},
        {"z", z},
    });
}

}  // namespace ie::procedures
