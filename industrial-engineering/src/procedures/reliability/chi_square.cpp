#include "procedures/reliability/chi_square.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "procedures/numeric_helpers.h"
#include "procedures/val_list.h"
#include "py/conversions.h"
#include "py/function_value.h"

namespace ie::procedures {

namespace py = ko::py;

namespace {

// The largest root exp(-h/m) taken of the vanishing factor: e^-512 is a
// normal double with room below it for the terms the sum still needs.
constexpr double ROOT_EXPONENT = 512.0;
// A term is brought down by more roots before a product would pass this:
// room above it for the total of many terms of this size.
constexpr double TERM_LIMIT = 1e290;

// sum_{i<K} e^-h h^i / i! when e^-h itself is below the normal doubles. The
// sum is kept scaled by r^-left, r = e^(-h/m) with m a power of two (so h/m
// is exact) and left the factors r not yet applied: the first term is r, and
// before a term's growth h/i would carry it past TERM_LIMIT, the term and the
// total take factors r until it cannot; the factors left at the end go into
// the total as one power. Every term stays a normal double, so the terms that
// matter keep the digits the plain recurrence would have.
Val scaled_poisson_sum(const Val& h, std::int64_t K) {
    double m = 1.0;
    while (h.value().as_float() / m > ROOT_EXPONENT)
        m *= 2.0;
    const Val r = math_call("exp", -(h / Val(m)));
    double left = m - 1.0;
    Val term = r;
    Val total = 0.0;
    for (std::int64_t i = 0; i < K; ++i) {
        if (0 < i) {
            const Val growth = h / Val(i);
            while (left > 0.0 && growth && term &&
                   TERM_LIMIT / growth.value().as_float() < term.value().as_float()) {
                term = term * r;
                total = total * r;
                left -= 1.0;
            }
            term = term * growth;
        }
        total = total + term;
        if (!total) return total;
    }
    if (left > 0.0) return total * pow(r, Val(left));
    return total;
}

// log P(X <= 2h) below the median, where the lower tail sum_{i>=k} e^-h
// h^i/i! is its first term times 1 + h/(k+1) + h^2/((k+1)(k+2)) + ..., each
// ratio below 1. At or past h = k the tail is above one half (a Poisson
// count reaches its whole mean with a chance above one half), so 0 (a tail of
// 1) stands for it: the bisection only asks whether the tail is above a p at
// most 2^-10.
long double log_lower_tail(long double h, std::int64_t k) {
    const long double kk = static_cast<long double>(k);
    if (h >= kk) return 0.0L;
    long double term = 1.0L;
    long double series = 1.0L;
    for (long double j = kk + 1.0L; term > series * LDBL_EPSILON; j += 1.0L) {
        term *= h / j;
        series += term;
    }
    return -h + kk * std::log(h) - std::lgamma(kk + 1.0L) + std::log(series);
}

// log P(X > 2h) above the median, where the upper tail sum_{i<k} e^-h h^i/i!
// is its last term times 1 + (k-1)/h + (k-1)(k-2)/h^2 + ..., each ratio
// below 1. At or below h = k - 1 the tail is above one half (a Poisson count
// is at most its whole mean with a chance above one half): 0 stands for it.
long double log_upper_tail(long double h, std::int64_t k) {
    const long double kk = static_cast<long double>(k);
    if (h <= kk - 1.0L) return 0.0L;
    long double term = 1.0L;
    long double series = 1.0L;
    for (long double i = kk - 1.0L; i >= 1.0L && term > series * LDBL_EPSILON; i -= 1.0L) {
        term *= i / h;
        series += term;
    }
    return -h + (kk - 1.0L) * std::log(h) - std::lgamma(kk) + std::log(series);
}

}  // namespace

long double chi_square_lower_quantile(long double p, std::int64_t k) {
    // log h from below the smallest tail a double can ask for (h^k/k! at
    // most h) up to log k, halved until the ends meet.
    const long double target = std::log(p);
    long double lo = -800.0L;
    long double hi = std::log(static_cast<long double>(k));
    for (;;) {
        const long double mid = 0.5L * (lo + hi);
        if (mid == lo || mid == hi) break;
        (log_lower_tail(std::exp(mid), k) < target ? lo : hi) = mid;
    }
    return 2.0L * std::exp(0.5L * (lo + hi));
}

long double chi_square_upper_quantile(long double q, std::int64_t k) {
    // h from k - 1 (or 0) up past the tail, halved until the ends meet.
    const long double target = std::log(q);
    long double lo = std::max(static_cast<long double>(k) - 1.0L, 0.0L);
    long double hi = 2.0L * static_cast<long double>(k) + 1000.0L;
    while (log_upper_tail(hi, k) >= target)
        hi *= 2.0L;
    for (;;) {
        const long double mid = 0.5L * (lo + hi);
        if (mid == lo || mid == hi) break;
        (log_upper_tail(mid, k) >= target ? lo : hi) = mid;
    }
    return lo + hi;
}

Val chi_square_cdf(const Val& x, const Val& k) {
    const Val h = x / 2;
    Val term = math_call("exp", -h);
    if (!term) return term;
    if (!k) return k;
    const py::Result<std::int64_t> K = py::value_to_i64(k.value());
    if (!K) return std::unexpected(K.error());
    // Below the normal doubles the plain recurrence loses its digits, and at
    // zero all of them: every quantile would stop near 1490.27. (An infinite
    // x keeps the plain road and its NaN.)
    if (term.value().as_float() < std::numeric_limits<double>::min() &&
        std::isfinite(h.value().as_float()))
        return 1.0 - scaled_poisson_sum(h, *K);
    Val total = 0.0;
    for (std::int64_t i = 0; i < *K; ++i) {
        if (0 < i) term = term * (h / Val(i));
        total = total + term;
        if (!total) return total;
    }
    return 1.0 - total;
}

Val chi_square_equation(const Val& k, const Val& p) {
    if (!k) return k;
    if (!p) return p;
    return py::new_function_value(
        [k = k.value(), p = p.value()](std::span<const py::RuntimeValue> args) {
            const Val x = args.empty() ? py::none_value() : args.front();
            return (chi_square_cdf(x, k) - p).take();
        });
}

Val chi_square_quantile(const Val& p, const Val& k) {
    Val hi = (2.0 * k) + 10.0;
    for (;;) {
        const Val below = chi_square_cdf(hi, k) < p;
        if (!below) return below;
        if (!below.value().as_bool()) break;
        hi = hi * 2;
    }
    return solve_root(chi_square_equation(k, p), 0.0, hi, 300);
}

}  // namespace ie::procedures
