#include "procedures/statistical_process_control/process_capability.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "procedures/double_double.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {
namespace {

constexpr const char* limits_reversed = "the upper specification limit must exceed the lower one";

// An optional limit the caller gave (an absent one arrives as None).
bool given(const ko::py::RuntimeValue& limit) {
    return !limit.is(ko::py::Kind::None);
}

// An index (a - b) / (k sd), each divisor formed on its own. A difference or
// a divisor past the largest double (limits far apart, an sd near it) or one
// below the normal range is taken again in long double, where the quotient of
// a finite index keeps its digits.
Val index_ratio(const Val& a, const Val& b, int k, const Val& sd) {
    const Val difference = a - b;
    const Val divisor = k * sd;
    const Val ratio = difference / divisor;
    if (!left_normal_range({&difference, &divisor, &ratio})) return ratio;
    return narrow((wide(a) - wide(b)) / (k * wide(sd)));
}

// The sample mean and standard deviation of measurements whose sum or squared
// deviations leave the double range, in long double.
struct WideMoments {
    long double mean;
    long double sd;
};

WideMoments wide_moments(std::span<const double> xs) {
    long double total = 0.0L;
    for (const double x : xs)
        total += x;
    const auto n = static_cast<long double>(xs.size());
    const long double mean = total / n;
    long double squares = 0.0L;
    for (const double x : xs)
        squares += (x - mean) * (x - mean);
    return {mean, std::sqrt(squares / (n - 1))};
}

// The sd and the two distances to the limits over 3 sd, about the mean taken
// in double-double: measurements far from 0 beside their spread (near 1e6,
// varying in the third decimal) round the mean by more than the digits
// USL - mean keeps when a limit lies close to it. Meant for magnitudes well
// inside the double range, where squared deviations keep their low parts.
struct CarefulIndices {
    double sd, ppu, ppl;

    static std::optional<CarefulIndices> of(std::span<const double> xs, double usl, double lsl) {
        constexpr double FAR = 0x1p450;
        for (const double x : xs)
            if (!(std::fabs(x) < FAR)) return std::nullopt;
        if (!(std::fabs(usl) < FAR && std::fabs(lsl) < FAR)) return std::nullopt;
        const DoubleDouble mean = mean_of(xs);
        DoubleDouble squares;
        for (const double x : xs) {
            const DoubleDouble d = DoubleDouble(x) - mean;
            squares = squares + d * d;
        }
        const double spread = squares.value() / static_cast<double>(xs.size() - 1);
        if (!(spread > 1 / FAR)) return std::nullopt;
        const double sd = std::sqrt(spread);
        return CarefulIndices{sd, (DoubleDouble(usl) - mean).value() / (3 * sd),
                              (mean - DoubleDouble(lsl)).value() / (3 * sd)};
    }
};

// (limit - mean) / sd; a difference past the largest double (a limit and a
// mean of opposite signs near it) is taken again in long double, where a
// large sd can bring the score back to a double.
Val standard_score(const Val& limit, const Val& mu, const Val& sigma) {
    const Val difference = limit - mu;
    if (!difference || std::isfinite(difference.value().as_float())) return difference / sigma;
    return narrow((wide(limit) - wide(mu)) / wide(sigma));
}

// (USL - LSL) / sd in long double, 0 unless both limits are given.
long double limits_width(const Val& lower, const Val& upper, const Val& sigma) {
    if (lower.value().is(ko::py::Kind::None) || upper.value().is(ko::py::Kind::None)) return 0.0L;
    return (wide(upper) - wide(lower)) / wide(sigma);
}

}  // namespace

// Cp = (USL - LSL)/6 sigma; Cpk = min(Cpu, Cpl), Cpu = (USL - mean)/3 sigma,
// Cpl = (mean - LSL)/3 sigma.
ko::py::RuntimeResult ie_process_capability(ko::py::RuntimeValue usl, ko::py::RuntimeValue lsl,
                                            ko::py::RuntimeValue mean, ko::py::RuntimeValue sd) {
    InputChecks check;
    const Val U = check.finite("usl", usl);
    const Val L = check.finite("lsl", lsl);
    const Val mu = check.finite("mean", mean);
    const Val sigma = check.positive("sd", sd);
    if (check.failed()) return check.failure();
    if (!check.require(L < U, limits_reversed)) return check.failure();

    const Val cpu = index_ratio(U, mu, 3, sigma);
    const Val cpl = index_ratio(mu, L, 3, sigma);
    return finish({
        {"cpk", min(cpu, cpl)},
        {"cp", index_ratio(U, L, 6, sigma)},
        {"cpu", cpu},
        {"cpl", cpl},
    });
}

// s = sqrt(sum (x - mean)^2 / (n - 1)); Pp = (USL - LSL)/6s,
// Ppk = min(USL - mean, mean - LSL)/3s.
ko::py::RuntimeResult ie_process_performance(ko::py::RuntimeValue data, ko::py::RuntimeValue usl,
                                             ko::py::RuntimeValue lsl) {
    InputChecks check;
    const Val xs = check.list("data", data, 2, 10000, false, false);
    const Val U = check.finite("usl", usl);
    const Val L = check.finite("lsl", lsl);
    if (check.failed()) return check.failure();
    if (!check.require(L < U, limits_reversed)) return check.failure();

    Val mu = sum(xs) / len(xs);
    const Val squares = empty_list();
    const Items values = items(xs);
    if (!values) return values.failure();
    bool square_overflowed = false;
    for (const Val& x : values) {
        const Val square = pow(x - mu, 2);
        if (!square && square.error().kind == ko::py::ExceptionKind::Overflow) {
            square_overflowed = true;
            break;
        }
        const Val appended = append(squares, square);
        if (!appended) return appended.result();
    }
    const Val spread = square_overflowed ? Val(0.0) : sum(squares) / (len(xs) - 1);
    Val s = sqrt(spread);
    if (!mu || !s) return !mu ? mu.result() : s.result();
    const std::optional<FloatList> measured = FloatList::read(xs);
    // A sum or a squared deviation past the largest double, or deviations
    // whose squares fall below the normal range (measurements near 1e-300)
    // while the measurements differ: the mean and sd in long double.
    const bool mean_overflowed = !std::isfinite(mu.value().as_float());
    if (square_overflowed || mean_overflowed ||
        (!all_identical(measured->values()) && left_normal_range({&spread, &s}))) {
        const WideMoments wide_road = wide_moments(measured->values());
        if (mean_overflowed) mu = narrow(wide_road.mean);
        s = narrow(wide_road.sd);
    }
    // Measurements all of one value vary not at all, though the rounded mean
    // can leave their spread a few ulps above 0 ([0.1, 0.1, 0.1] gives 1.7e-17
    // and a Pp of 1e16): such data are refused like a spread of exactly 0.
    if (!check.require(0 < s, "the data must vary") ||
        !check.require(ko::py::bool_value(!all_identical(measured->values())),
                       "the data must vary"))
        return check.failure();

    Val ppu = index_ratio(U, mu, 3, s);
    Val ppl = index_ratio(mu, L, 3, s);
    if (const std::optional<CarefulIndices> careful =
            CarefulIndices::of(measured->values(), U.value().as_float(), L.value().as_float())) {
        s = checked_against(s, careful->sd);
        ppu = checked_against(ppu, careful->ppu);
        ppl = checked_against(ppl, careful->ppl);
    }
    return finish({
        {"ppk", min(ppu, ppl)},
        {"pp", index_ratio(U, L, 6, s)},
        {"mean", mu},
        {"sd", s},
    });
}

// tau = sqrt(sigma^2 + (mean - T)^2); Cpm = (USL - LSL)/6 tau.
ko::py::RuntimeResult ie_cpm_taguchi(ko::py::RuntimeValue usl, ko::py::RuntimeValue lsl,
                                     ko::py::RuntimeValue mean, ko::py::RuntimeValue sd,
                                     ko::py::RuntimeValue target) {
    InputChecks check;
    const Val U = check.finite("usl", usl);
    const Val L = check.finite("lsl", lsl);
    const Val mu = check.finite("mean", mean);
    const Val sigma = check.positive("sd", sd);
    const Val T = check.finite("target", target);
    if (check.failed()) return check.failure();
    if (!check.require(L < U, limits_reversed)) return check.failure();
    // lsl < target < usl, the upper bound tested only when the lower holds.
    constexpr const char* off_target = "the target must lie between the specification limits";
    if (!check.require(L < T, off_target) || !check.require(T < U, off_target))
        return check.failure();

    const Val variance = sigma * sigma;
    const Val offset = mu - T;
    const Val offset_squared = pow(offset, 2);
    const Val tau_squared = variance + offset_squared;
    Val tau = sqrt(tau_squared);
    // A square past the largest double or below the normal range (an sd of
    // 1e-170 on target once made tau 0.0): tau as the root of the same sum in
    // long double. A mean exactly on target adds an exact 0.
    const bool on_target = offset && offset.value().as_float() == 0.0;
    if (left_normal_range({&variance, &tau_squared}) ||
        (!on_target && left_normal_range({&offset, &offset_squared}))) {
        const long double d = wide(mu) - wide(T);
        tau = narrow(std::sqrt(wide(sigma) * wide(sigma) + d * d));
    }
    return finish({
        {"cpm", index_ratio(U, L, 6, tau)},
        {"cp", index_ratio(U, L, 6, sigma)},
        {"tau", tau},
    });
}

// P(X < LSL) + P(X > USL) for X ~ N(mean, sd^2); an absent limit adds 0.0.
ko::py::RuntimeResult ie_fraction_nonconforming(ko::py::RuntimeValue mean, ko::py::RuntimeValue sd,
                                                ko::py::RuntimeValue lsl,
                                                ko::py::RuntimeValue usl) {
    InputChecks check;
    const Val mu = check.finite("mean", mean);
    const Val sigma = check.positive("sd", sd);
    if (check.failed()) return check.failure();
    if (!check.require(ko::py::bool_value(given(lsl) || given(usl)),
                       "give at least one specification limit"))
        return check.failure();

    Val below = 0.0;
    Val lower = ko::py::none_value();
    std::optional<long double> z_lower;
    if (given(lsl)) {
        lower = check.finite("lsl", lsl);
        if (check.failed()) return check.failure();
        const Val z = standard_score(lower, mu, sigma);
        if (z) z_lower = wide(z);
        below = normal_cdf(z);
    }
    Val above = 0.0;
    Val upper = ko::py::none_value();
    std::optional<long double> z_upper;
    if (given(usl)) {
        upper = check.finite("usl", usl);
        if (check.failed()) return check.failure();
        const Val z = standard_score(upper, mu, sigma);
        if (z) z_upper = wide(z);
        // The upper tail itself, not 1 - P(X <= USL): far out it keeps its digits.
        above = normal_upper_tail(z);
    }
    if (given(lsl) && given(usl) && !check.require(lower < upper, limits_reversed))
        return check.failure();

    const Val fraction = below + above;
    Val yield = 1 - fraction;
    // More than half the process outside the limits: 1 - fraction would
    // cancel the digits of the small share inside them (sd near the largest
    // double, or both limits on one side of the mean), taken as it stands.
    if (fraction && yield && fraction.value().as_float() > 0.5 && (z_lower || z_upper))
        yield = narrow(normal_between(z_lower, z_upper, limits_width(lower, upper, sigma)));
    return finish({
        {"fraction_out", fraction},
        {"below_lsl", below},
        {"above_usl", above},
        {"ppm", fraction * 1000000.0},
        {"yield", yield},
    });
}

}  // namespace ie::procedures
