#include "procedures/learning_curves/curve_estimation.h"

#include <cmath>
#include <optional>
#include <vector>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// The two-point estimate in long double, each output rounded once: the ratios
// of doubles, and the powers of the exponents they give, stay in its range.
ko::py::RuntimeResult two_point_past_range(long double n1, long double t1, long double n2,
                                           long double t2) {
    const long double b = std::log(t2 / t1) / std::log(n2 / n1);
    return finish({
        {"learning_rate", narrow(std::exp2(b))},
        {"exponent", narrow(b)},
        {"first_unit_time", narrow(t1 / std::pow(n1, b))},
    });
}

// ln(v / ref) of two positive validated floats. Near each other (consecutive
// units, or times a little apart) the logarithm of their rounded quotient
// keeps only the last bits of its small value, while v - ref is exact there:
// log1p of the relative difference keeps every digit. Farther apart the
// quotient's rounding is far below its logarithm.
Val log_ratio(const Val& v, const Val& ref) {
    const Val quotient = v / ref;
    const std::optional<double> q = exactly_double(quotient);
    if (!q || *q < 0.5 || *q > 2.0) return math_call("log", quotient);
    const double a = v.value().as_float();
    const double b = ref.value().as_float();
    return Val(std::log1p((a - b) / b));
}

}  // namespace

ko::py::RuntimeResult ie_learning_rate_from_two_units(ko::py::RuntimeValue unit1,
                                                      ko::py::RuntimeValue time1,
                                                      ko::py::RuntimeValue unit2,
                                                      ko::py::RuntimeValue time2) {
    InputChecks check;
    // Both unit numbers first, then both times: not the order of the inputs.
    const Val n1 = check.positive("unit1", unit1);
    const Val n2 = check.positive("unit2", unit2);
    const Val t1 = check.positive("time1", time1);
    const Val t2 = check.positive("time2", time2);
    if (check.failed()) return check.failure();
    if (!check.require(ne(n1, n2), "the two unit numbers must differ")) return check.failure();

    const Val time_ratio = t2 / t1;
    const Val unit_ratio = n2 / n1;
    // A ratio past the float range (or a subnormal one, short of digits) would
    // take the exponent with it, and a power of a far unit number can overflow
    // on its own: those answers are taken again in long double.
    if (left_normal_range({&time_ratio, &unit_ratio}))
        return two_point_past_range(wide(n1), wide(t1), wide(n2), wide(t2));
    const Val b = log_ratio(t2, t1) / log_ratio(n2, n1);
    const Val rate = pow(2.0, b);
    const Val power = pow(n1, b);
    const Val first = t1 / power;
    if (left_normal_range({&rate, &power, &first}))
        return two_point_past_range(wide(n1), wide(t1), wide(n2), wide(t2));
    return finish({
        {"learning_rate", rate},
        {"exponent", b},
        {"first_unit_time", first},
    });
}

namespace {

// [f(v) for v in xs]: a new list, in order.
template <class F>
Val each(const Val& xs, F f) {
    const Items vs = items(xs);
    if (!vs) return vs.failure();
    std::vector<Val> out;
    out.reserve(vs.size());
    for (const Val& v : vs)
        out.push_back(f(v));
    return list_of(std::move(out));
}

// Whether every item of a validated list of floats is the same number.
bool all_equal(const Val& xs) {
    const std::optional<FloatList> floats = FloatList::read(xs);
    return floats && all_identical(floats->values());
}

Val ln(const Val& v) {
    return math_call("log", v);
}

// Whether every item of a validated list of positive floats lies within a
// factor of two of the first (taken aside, no step charged).
bool close_together(const Val& xs) {
    const std::optional<FloatList> floats = FloatList::read(xs);
    if (!floats || floats->size() == 0) return false;
    const double first = (*floats)[0];
    for (const double x : floats->values())
        if (x < 0.5 * first || x > 2.0 * first) return false;
    return true;
}

}  // namespace

ko::py::RuntimeResult ie_learning_curve_fit(ko::py::RuntimeValue units,
                                            ko::py::RuntimeValue times) {
    InputChecks check;
    const Val u = check.list("units", units, 2, 10000, true, false);
    const Val t = check.list("times", times, 2, 10000, true, false);
    if (check.failed()) return check.failure();
    if (!check.require(eq(len(u), len(t)), "units and times must have the same number of values"))
        return check.failure();

    // Values all within a factor of two of the first (consecutive units 1000,
    // 1001, ...) spread far less than their logarithms: those keep their
    // digits only as logarithms of their ratios to the first. Slope and fit
    // are the same for any origin; it comes back in the intercept.
    const bool units_close = close_together(u);
    const bool times_close = close_together(t);
    const Val u0 = item(u, 0);
    const Val t0 = item(t, 0);
    const Val x = each(u, [&](const Val& ui) { return units_close ? log_ratio(ui, u0) : ln(ui); });
    const Val y = each(t, [&](const Val& ti) { return times_close ? log_ratio(ti, t0) : ln(ti); });
    const Val n = len(x);
    const Val mean_x = sum(x) / n;
    const Val mean_y = sum(y) / n;
    const Val s_xx = sum(each(x, [&](const Val& xi) { return pow(xi - mean_x, 2); }));
    // Equal unit numbers leave deviations of pure rounding noise, which need
    // not square to zero: they are refused for what they are.
    constexpr const char* SAME_UNITS = "the unit numbers must not all be equal";
    if (all_equal(u)) return ko::py::raise(ko::py::ExceptionKind::Value, SAME_UNITS);
    if (!check.require(0 < s_xx, SAME_UNITS)) return check.failure();

    // Equal times lie exactly on the flat curve: their deviations are the
    // zeros they are, not the rounding noise of their mean.
    const bool flat = all_equal(t);
    const auto dy = [&](const Val& yi) { return flat ? Val(0.0) : yi - mean_y; };
    const Val s_xy = sum(each(zip(x, y), [&](const Val& p) {
        const Val dx = item(p, 0) - mean_x;
        return dx * dy(item(p, 1));
    }));
    const Val s_yy = sum(each(y, [&](const Val& yi) { return pow(dy(yi), 2); }));

    const Val b = s_xy / s_xx;
    const Val intercept =
        (times_close ? ln(t0) + mean_y : mean_y) - (b * (units_close ? ln(u0) + mean_x : mean_x));
    const Val spread = 0 < s_yy;
    if (!spread) return spread.result();
    return finish({
        {"learning_rate", pow(2.0, b)},
        {"exponent", b},
        {"first_unit_time", math_call("exp", intercept)},
        // A flat fit leaves nothing unexplained.
        {"r_squared", is_true(spread) ? (s_xy * s_xy) / (s_xx * s_yy) : Val(1.0)},
    });
}

}  // namespace ie::procedures
