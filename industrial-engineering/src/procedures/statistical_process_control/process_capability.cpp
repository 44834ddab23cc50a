#include "procedures/statistical_process_control/process_capability.h"

#include <optional>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {
namespace {

constexpr const char* limits_reversed = "the upper specification limit must exceed the lower one";

// An optional limit the caller gave (an absent one arrives as None).
bool given(const ko::py::RuntimeValue& limit) {
    return !limit.is(ko::py::Kind::None);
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

    // Each divisor 3 sigma formed on its own.
    const Val cpu = (U - mu) / (3 * sigma);
    const Val cpl = (mu - L) / (3 * sigma);
    return finish({
        {"cpk", min(cpu, cpl)},
        {"cp", (U - L) / (6 * sigma)},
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

    const Val mu = sum(xs) / len(xs);
    const Val squares = empty_list();
    const Items values = items(xs);
    if (!values) return values.failure();
    for (const Val& x : values) {
        const Val appended = append(squares, pow(x - mu, 2));
        if (!appended) return appended.result();
    }
    const Val s = sqrt(sum(squares) / (len(xs) - 1));
    // Measurements all of one value vary not at all, though the rounded mean
    // can leave their spread a few ulps above 0 ([0.1, 0.1, 0.1] gives 1.7e-17
    // and a Pp of 1e16): such data are refused like a spread of exactly 0.
    const std::optional<FloatList> measured = FloatList::read(xs);
    if (!check.require(0 < s, "the data must vary") ||
        !check.require(ko::py::bool_value(!all_identical(measured->values())),
                       "the data must vary"))
        return check.failure();

    const Val ppu = (U - mu) / (3 * s);
    const Val ppl = (mu - L) / (3 * s);
    return finish({
        {"ppk", min(ppu, ppl)},
        {"pp", (U - L) / (6 * s)},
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

    const Val tau = sqrt((sigma * sigma) + pow(mu - T, 2));
    return finish({
        // A tau of 0.0 (sd * sd underflowing, mean on target) divides by zero:
        // ZeroDivision, not an input error.
        {"cpm", (U - L) / (6 * tau)},
        {"cp", (U - L) / (6 * sigma)},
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
    if (given(lsl)) {
        lower = check.finite("lsl", lsl);
        if (check.failed()) return check.failure();
        below = normal_cdf((lower - mu) / sigma);
    }
    Val above = 0.0;
    Val upper = ko::py::none_value();
    if (given(usl)) {
        upper = check.finite("usl", usl);
        if (check.failed()) return check.failure();
        // The upper tail itself, not 1 - P(X <= USL): far out it keeps its digits.
        above = normal_upper_tail((upper - mu) / sigma);
    }
    if (given(lsl) && given(usl) && !check.require(lower < upper, limits_reversed))
        return check.failure();

    const Val fraction = below + above;
    return finish({
        {"fraction_out", fraction},
        {"below_lsl", below},
        {"above_usl", above},
        {"ppm", fraction * 1000000.0},
        {"yield", 1 - fraction},
    });
}

}  // namespace ie::procedures
