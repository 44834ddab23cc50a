#include "procedures/learning_curves/unit_curves.h"

#include <cmath>
#include <cstdint>

#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

constexpr std::int64_t UNITS_SUMMED = 200000;
constexpr std::int64_t UNITS_IN_CLOSED_FORM = 1000000000000;  // 10 ** 12

// The checks every curve makes, in this order: T1 positive, the rate in
// (0, 1] with a rounding margin of 1e-12 above 1 (the message prints it as
// 1), then the unit count. The first refusal is kept by `check`.
struct CurveInputs {
    Val T1;
    Val r;
    Val N;
};

CurveInputs check_curve(InputChecks& check, const Val& first_unit_time, const Val& learning_rate,
                        const char* count_name, const Val& count, std::int64_t most) {
    const Val T1 = check.positive("first_unit_time", first_unit_time);
    const Val r = check.fraction("learning_rate", learning_rate, 0.0, 1.0 + 1e-12);
    const Val N = check.whole(count_name, count, 1, most);
    return {T1, r, N};
}

// T1 n^b; where a steep curve takes n^b or the product out of the normal range
// while the time stays in it, taken again in long double and rounded once.
Val unit_time(const Val& T1, const Val& n, const Val& b) {
    const Val power = pow(n, b);
    const Val time = T1 * power;
    if (!left_normal_range({&power, &time})) return time;
    return narrow(wide(T1) * std::pow(wide(n), wide(b)));
}

// The time of unit N on the cumulative-average curve, T1 N^(b+1) less
// T1 (N-1)^(b+1), taken in long double as T1 N^(b+1) (1 - (1 - 1/N)^(b+1)),
// which cancels nothing: the two totals agree in their leading digits for
// large N, and b + 1 = log2(2r) is taken from the rate itself (2r is exact),
// since b + 1 from the rounded b keeps few digits of its own for rates near
// one half.
long double unit_between_totals(long double T1, long double r, long double N) {
    if (N == 1) return T1;
    const long double e = std::log2(2 * r);
    return T1 * std::pow(N, e) * -std::expm1(e * std::log1p(-1 / N));
}

// The cumulative-average curve in long double, each output rounded once.
ko::py::RuntimeResult cumulative_past_range(long double T1, long double r, long double b,
                                            long double N) {
    const long double average = T1 * std::pow(N, b);
    return finish({
        {"cumulative_average_time", narrow(average)},
        {"total_time", narrow(average * N)},
        {"unit_time", narrow(unit_between_totals(T1, r, N))},
    });
}

}  // namespace

Val learning_exponent(const Val& rate) {
    return math_call("log", rate) / math_call("log", 2.0);
}

ko::py::RuntimeResult ie_learning_curve_unit(ko::py::RuntimeValue first_unit_time,
                                             ko::py::RuntimeValue learning_rate,
                                             ko::py::RuntimeValue unit) {
    InputChecks check;
    const auto [T1, r, n] =
        check_curve(check, first_unit_time, learning_rate, "unit", unit, UNITS_IN_CLOSED_FORM);
    if (check.failed()) return check.failure();

    const Val b = learning_exponent(r);
    return finish({
        {"unit_time", unit_time(T1, n, b)},
        {"exponent", b},
    });
}

ko::py::RuntimeResult ie_learning_curve_total(ko::py::RuntimeValue first_unit_time,
                                              ko::py::RuntimeValue learning_rate,
                                              ko::py::RuntimeValue units) {
    InputChecks check;
    const auto [T1, r, N] =
        check_curve(check, first_unit_time, learning_rate, "units", units, UNITS_SUMMED);
    if (check.failed()) return check.failure();

    const Val b = learning_exponent(r);
    // A plain running sum, one rounding per unit: no compensation.
    Val s = 0.0;
    const std::int64_t count = N.value().as_int();
    for (std::int64_t i = 1; i <= count && s; ++i)
        s = s + pow(Val(i), b);
    return finish({
        {"total_time", T1 * s},
        {"average_time", (T1 * s) / N},
        {"last_unit_time", unit_time(T1, N, b)},
    });
}

ko::py::RuntimeResult ie_learning_curve_cumulative_average(ko::py::RuntimeValue first_unit_time,
                                                           ko::py::RuntimeValue learning_rate,
                                                           ko::py::RuntimeValue units) {
    InputChecks check;
    const auto [T1, r, N] =
        check_curve(check, first_unit_time, learning_rate, "units", units, UNITS_IN_CLOSED_FORM);
    if (check.failed()) return check.failure();

    const Val b = learning_exponent(r);
    const Val power = pow(N, b);
    const Val average = T1 * power;
    const Val total = average * N;
    const Val later = Val(1) < N;
    if (!later) return later.result();
    const Val previous_power = is_true(later) ? pow(N - 1, b + 1) : Val(1.0);
    const Val previous = is_true(later) ? T1 * previous_power : Val(0.0);
    // A steep curve or a far first unit time takes a power or a product past
    // the normal range while the times stay in it: taken again in long double.
    if (left_normal_range({&power, &average, &total, &previous_power}) ||
        (is_true(later) && left_normal_range({&previous})))
        return cumulative_past_range(wide(T1), wide(r), wide(b), wide(N));
    return finish({
        {"cumulative_average_time", average},
        {"total_time", total},
        {"unit_time", checked_against(total - previous, unit_between_totals(wide(T1), wide(r),
                                                                           wide(N)))},
    });
}

}  // namespace ie::procedures
