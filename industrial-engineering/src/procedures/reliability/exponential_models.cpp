#include "procedures/reliability/exponential_models.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// Letters: lam a failure rate, t a mission time, n a count of units. The
// constant 1 is the int 1; 1.0 and 0.0 are floats.

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

namespace {

// P(N < n) for N Poisson with mean lt, where exp(-lt) is not a normal double
// (lt above 708, so lt > n - 1 and the terms grow up to the last): the sum
// divided by its last term, lt^(n-1)/(n-1)!, from that term back, each ratio
// k / lt at most 1, times the last term's Poisson probability formed in
// logarithms. Long double keeps the logarithm's absolute error (at most a few
// thousand times its epsilon) far below the 12 digits shown.
double poisson_below(double lt, std::int64_t n) {
    const long double mean = lt;
    long double ratio = 1.0L;
    long double relative = 1.0L;
    for (std::int64_t k = n - 1; k >= 1; --k) {
        ratio *= static_cast<long double>(k) / mean;
        relative += ratio;
    }
    const long double last = static_cast<long double>(n - 1) * std::log(mean) -
                             std::lgamma(static_cast<long double>(n)) - mean;
    return static_cast<double>(std::exp(last) * relative);
}

}  // namespace

RuntimeResult ie_exponential_reliability(RuntimeValue failure_rate, RuntimeValue time) {
    InputChecks check;
    const Val lam = check.positive("failure_rate", failure_rate);
    const Val t = check.nonnegative("time", time);
    if (check.failed()) return check.failure();

    return finish({
        {"reliability", math_call("exp", (-lam) * t)},
        // The product formed again; expm1 keeps the digits of a small unreliability.
        {"unreliability", -math_call("expm1", (-lam) * t)},
        {"mtbf", 1 / lam},
        {"hazard_rate", lam},
    });
}

RuntimeResult ie_system_failure_rate(RuntimeValue failure_rates, RuntimeValue time) {
    InputChecks check;
    const Val rates = check.list("failure_rates", failure_rates, 1, 1000, true, false);
    if (check.failed()) return check.failure();

    const Val lam_s = sum(rates);
    const Val mtbf = 1 / lam_s;
    if (!mtbf) return mtbf.result();
    // The time is looked at only after the two outputs every answer has.
    std::optional<Val> reliability;
    if (!time.is(ko::py::Kind::None)) {
        const Val t = check.nonnegative("time", time);
        if (check.failed()) return check.failure();
        reliability = math_call("exp", (-lam_s) * t);
    }
    return finish({
        {"system_failure_rate", lam_s},
        {"mtbf", mtbf},
        {"reliability", reliability},
    });
}

RuntimeResult ie_standby_redundancy(RuntimeValue failure_rate, RuntimeValue time,
                                    RuntimeValue units) {
    InputChecks check;
    const Val lam = check.positive("failure_rate", failure_rate);
    const Val t = check.nonnegative("time", time);
    const Val n = check.whole("units", units, 1, 200);
    if (check.failed()) return check.failure();

    // The Poisson series from its first term up, each term from the one before.
    const Val lt = lam * t;
    Val term = 1.0;
    Val total = 1.0;
    for (std::int64_t k = 1; k < n.value().as_int(); ++k) {
        term = term * (lt / Val(k));
        total = total + term;
        if (!total) return std::move(total).take();
    }
    // exp(-lt) times the sum, unless the sum overflowed or exp(-lt) fell
    // below the normal range, where that product loses every digit. With lt
    // itself past the float range, every term times exp(-lt) lies far below the
    // smallest double: the reliability is 0.0 to every digit.
    const Val start = math_call("exp", -lt);
    if (!start) return start.result();
    const double mean = lt.value().as_float();
    const bool in_range =
        start.value().as_float() >= DBL_MIN && std::isfinite(total.value().as_float());
    Val reliability = 0.0;
    if (in_range)
        reliability = start * total;
    else if (std::isfinite(mean))
        reliability = poisson_below(mean, n.value().as_int());
    return finish({
        {"reliability", reliability},
        {"mttf", n / lam},
    });
}

RuntimeResult ie_parallel_mttf(RuntimeValue failure_rate, RuntimeValue n_units) {
    InputChecks check;
    const Val lam = check.positive("failure_rate", failure_rate);
    const Val n = check.whole("n", n_units, 1, 1000);
    if (check.failed()) return check.failure();

    // The harmonic sum in increasing i.
    Val h = 0.0;
    for (std::int64_t i = 1; i < n.value().as_int() + 1; ++i) {
        h = h + 1.0 / Val(i);
        if (!h) return std::move(h).take();
    }
    return finish({
        {"mttf", h / lam},
        {"single_mttf", 1 / lam},
        {"improvement_factor", h},
    });
}

RuntimeResult ie_availability(RuntimeValue mtbf, RuntimeValue mttr, RuntimeValue hours_per_year) {
    InputChecks check;
    const Val a = check.positive("mtbf", mtbf);
    const Val r = check.positive("mttr", mttr);
    const Val h = check.positive("hours_per_year", hours_per_year);
    if (check.failed()) return check.failure();

    // a + r formed anew for each output; the unavailability is its own
    // quotient, not 1 - availability.
    Val availability = a / (a + r);
    Val unavailability = r / (a + r);
    Val downtime = (h * r) / (a + r);
    // Two times near the largest double overflow their sum, and a long repair
    // time the product h r, though the quotients are fractions and hours.
    const long double up = wide(a);
    const long double down = wide(r);
    if (availability && unavailability && downtime &&
        !within_normal_range({up + down, wide(h) * down})) {
        availability = narrow(up / (up + down));
        unavailability = narrow(down / (up + down));
        downtime = narrow(wide(h) * down / (up + down));
    }
    return finish({
        {"availability", availability},
        {"unavailability", unavailability},
        {"downtime_per_year", downtime},
        {"failure_rate", 1 / a},
        {"repair_rate", 1 / r},
    });
}

}  // namespace ie::procedures
