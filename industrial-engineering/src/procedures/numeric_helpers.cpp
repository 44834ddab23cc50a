#include "procedures/numeric_helpers.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "procedures/validators.h"
#include "py/arithmetic.h"
#include "py/big_int_value.h"
#include "py/comparison.h"
#include "py/conversions.h"
#include "py/fraction_value.h"
#include "py/function_value.h"
#include "py/tuple_value.h"
#include "pybuiltins/function_call.h"
#include "pybuiltins/int_builtin.h"
#include "pybuiltins/min_max.h"
#include "pybuiltins/subscript.h"
#include "pymath/normal_dist_value.h"

namespace ie::procedures {

namespace py = ko::py;
using py::ExceptionKind;
using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

// round(x) of the runtime: an integer is its own round; a Fraction rounds
// exactly; anything else becomes a float first, which rounds to the nearest
// integer with ties to even.
RuntimeResult round_half_even(const RuntimeValue& x) {
    if (x.is(Kind::Int) || x.is(Kind::BigInt)) return x;
    if (x.is(Kind::Fraction)) {
        const mpq_class& q = py::fraction_of(x);
        mpz_class floor_q;
        mpz_fdiv_q(floor_q.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
        // Twice the part above the floor, against the denominator: below, tie, above.
        mpz_class twice_rest = 2 * (q.get_num() - floor_q * q.get_den());
        const int side = cmp(twice_rest, q.get_den());
        if (side > 0 || (side == 0 && mpz_odd_p(floor_q.get_mpz_t()))) floor_q += 1;
        return py::int_value_from_big(std::move(floor_q));
    }
    py::Result<double> f = py::value_to_float(x);
    if (!f) return std::unexpected(std::move(f.error()));
    if (std::isnan(*f))
        return py::raise(ExceptionKind::Value, "cannot convert float NaN to integer");
    if (std::isinf(*f)) return py::raise(ExceptionKind::Overflow);
    return ko::pybuiltins::int_from_float(std::nearbyint(*f));
}

// max(a, b) of the runtime (one step): b only when a < b.
Val max_of(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    const std::array<RuntimeValue, 2> args{a.value(), b.value()};
    return ko::pybuiltins::builtin_min_max(args, true);
}

Val int_of(const Val& x) {
    if (!x) return x;
    return ko::pybuiltins::builtin_int(x.value());
}

Val call(const Val& f, const Val& arg) {
    if (!f) return f;
    if (!arg) return arg;
    return ko::pybuiltins::invoke_function(f.value(), arg.value());
}

// value == the int 0, by the runtime's exact equality.
bool is_zero(const RuntimeValue& v) {
    return py::value_eq(v, py::int_value(0));
}

// The runtime's v < 0 (one step).
py::Result<bool> below_zero(const RuntimeValue& v) {
    return py::value_lt(v, py::int_value(0));
}

// 0 < v by exact comparison, without a step (v is a number, not NaN).
bool is_above_zero(const RuntimeValue& v) {
    const py::Result<py::Ordering> order = py::value_less(py::int_value(0), v);
    return order && *order == py::Ordering::Less;
}

// The sort key (sign * values[i], i) for the argument list of one call.
RuntimeResult position_key(const RuntimeValue& values, std::span<const RuntimeValue> args,
                           bool descending) {
    // Called with no argument, i is None, which the subscript refuses.
    const RuntimeValue i = args.empty() ? py::none_value() : args.front();
    RuntimeResult v = ko::pybuiltins::get_item(values, i);
    if (!v) return v;
    if (descending) {
        v = py::value_neg(*v);
        if (!v) return v;
    }
    return py::new_tuple_value({std::move(*v), i});
}

Val position_key_function(const Val& values, bool descending) {
    if (!values) return values;
    RuntimeValue captured = values.value();
    return py::new_function_value(
        [captured = std::move(captured), descending](std::span<const RuntimeValue> args) {
            return position_key(captured, args, descending);
        });
}

}  // namespace

Val normal_cdf(const Val& x) {
    const Val t = -x;
    const Val s = sqrt(2.0);
    const Val u = t / s;
    const Val e = erfc(u);
    return 0.5 * e;
}

Val normal_upper_tail(const Val& x) {
    const Val s = sqrt(2.0);
    const Val u = x / s;
    const Val e = erfc(u);
    return 0.5 * e;
}

Val normal_quantile(const Val& p) {
    if (!p) return p;
    return ko::pymath::invoke_normal_dist("inv_cdf", p.value());
}

long double far_upper_tail_quantile(long double q) {
    const long double log_q = std::log(q);
    const long double t = -2.0L * log_q;
    long double z = std::sqrt(t - std::log(t) - std::log(2.0L * std::numbers::pi_v<long double>));
    for (int i = 0; i < 100; ++i) {
        const long double tail = 0.5L * std::erfc(z / std::numbers::sqrt2_v<long double>);
        const long double density =
            std::exp(-0.5L * z * z) / std::sqrt(2.0L * std::numbers::pi_v<long double>);
        const long double step = (std::log(tail) - log_q) * tail / density;
        z += step;
        if (std::fabs(step) <= z * 1e-18L) break;
    }
    return z;
}

long double normal_between(std::optional<long double> lower, std::optional<long double> upper,
                           long double width) {
    constexpr long double root2 = std::numbers::sqrt2_v<long double>;
    constexpr long double quartile = 0.6745L;
    const auto at_most = [](long double z) { return 0.5L * std::erfc(-z / root2); };
    const auto beyond = [](long double z) { return 0.5L * std::erfc(z / root2); };
    if (!upper) return beyond(*lower);
    if (!lower) return at_most(*upper);
    const long double middle = 0.5L * (*lower + *upper);
    if (width * std::fmax(1.0L, std::fabs(middle)) < 1e-3L) {
        // The integral of the density over middle +/- width/2, by its Taylor
        // series about the middle: the Hermite polynomials He2 and He4.
        const long double m2 = middle * middle;
        const long double density =
            std::exp(-0.5L * m2) / std::sqrt(2.0L * std::numbers::pi_v<long double>);
        if (density == 0.0L) return 0.0L;
        const long double w2 = width * width;
        const long double series =
            1.0L + (m2 - 1.0L) * w2 / 24.0L + (m2 * m2 - 6.0L * m2 + 3.0L) * w2 * w2 / 1920.0L;
        return width * density * series;
    }
    if (*upper <= -quartile) return at_most(*upper) - at_most(*lower);
    if (*lower >= quartile) return beyond(*lower) - beyond(*upper);
    return 0.5L * (std::erf(*upper / root2) - std::erf(*lower / root2));
}

Val ceil_int(const Val& x) {
    if (!x) return x;
    // Each step returns its failure before the next one charges anything.
    const Val r = round_half_even(x.value());
    if (!r) return r;
    const Val d = abs(x - r);
    if (!d) return d;
    const Val m = max_of(1.0, abs(x));
    if (!m) return m;
    const Val close = d <= 1e-9 * m;
    if (!close) return close;
    const Val count = close.value().as_bool() ? int_of(r) : int_of(math_call("ceil", x));
    // A count of what positive work needs is at least 1, however small the
    // work: the tolerance must not round a true 1e-11 down to nothing.
    if (count && is_zero(count.value()) && is_above_zero(x.value())) return Val(1);
    return count;
}

Val solve_root(const Val& f, Val lo, Val hi, const Val& n) {
    Val flo = call(f, lo);
    if (!flo) return flo;
    const Val fhi = call(f, hi);
    if (!fhi) return fhi;
    if (is_zero(flo.value())) return lo;
    if (is_zero(fhi.value())) return hi;

    py::Result<bool> lo_negative = below_zero(flo.value());
    if (!lo_negative) return std::unexpected(std::move(lo_negative.error()));
    const py::Result<bool> hi_negative = below_zero(fhi.value());
    if (!hi_negative) return std::unexpected(std::move(hi_negative.error()));
    RuntimeResult straddles = require(py::bool_value(*lo_negative != *hi_negative),
                                      "no solution in the admissible range");
    if (!straddles) return straddles;

    if (!n) return n;
    const py::Result<std::int64_t> k = py::value_to_i64(n.value());
    if (!k) return std::unexpected(std::move(k.error()));
    for (std::int64_t step = 0; step < *k; ++step) {
        const Val mid = (lo + hi) * 0.5;
        if (!mid) return mid;
        // The bracket cannot be halved any more.
        if (py::value_eq(mid.value(), lo.value()) || py::value_eq(mid.value(), hi.value())) break;
        const Val fm = call(f, mid);
        if (!fm) return fm;
        if (is_zero(fm.value())) return mid;
        const py::Result<bool> mid_negative = below_zero(fm.value());
        if (!mid_negative) return std::unexpected(std::move(mid_negative.error()));
        lo_negative = below_zero(flo.value());
        if (!lo_negative) return std::unexpected(std::move(lo_negative.error()));
        if (*mid_negative == *lo_negative) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
        }
    }
    return (lo + hi) * 0.5;
}

Val key_value_desc(const Val& values) {
    return position_key_function(values, true);
}

Val key_value_asc(const Val& values) {
    return position_key_function(values, false);
}

}  // namespace ie::procedures
