#include "procedures/reliability/chi_square.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "procedures/numeric_helpers.h"
#include "py/conversions.h"
#include "py/function_value.h"

namespace ie::procedures {

namespace py = ko::py;

namespace {

// The largest root exp(-h/m) taken of the vanishing factor: e^-512 is a
// normal double with room below it for the terms the sum still needs.
constexpr double ROOT_EXPONENT = 512.0;
// A term is brought down by one more root once it grows past this, far
// enough below the largest double for the next growth factor h/i.
constexpr double RESCALE_ABOVE = 1e200;

// sum_{i<K} e^-h h^i / i! when e^-h itself is below the normal doubles. The
// sum is kept scaled by r^-(m-1-used), r = e^(-h/m) with m a power of two (so
// h/m is exact): the first term is r, and whenever a term grows past
// RESCALE_ABOVE the term and the total take one more factor r; the factors
// left at the end go into the total. Every product stays a normal double until
// the last ones, so the terms that matter keep the digits the plain recurrence
// would have.
Val scaled_poisson_sum(const Val& h, std::int64_t K) {
    std::int64_t m = 1;
    while (h.value().as_float() / static_cast<double>(m) > ROOT_EXPONENT)
        m *= 2;
    const Val r = math_call("exp", -(h / Val(m)));
    std::int64_t left = m - 1;
    Val term = r;
    Val total = 0.0;
    for (std::int64_t i = 0; i < K; ++i) {
        if (0 < i) term = term * (h / Val(i));
        while (left > 0 && term && RESCALE_ABOVE < term.value().as_float()) {
            term = term * r;
            total = total * r;
            --left;
        }
        total = total + term;
        if (!total) return total;
    }
    for (; left > 0; --left)
        total = total * r;
    return total;
}

}  // namespace

Val chi_square_cdf(const Val& x, const Val& k) {
    const Val h = x / 2;
    Val term = math_call("exp", -h);
    if (!term) return term;
    if (!k) return k;
    const py::Result<std::int64_t> K = py::value_to_i64(k.value());
    if (!K) return std::unexpected(K.error());
    // Below the normal doubles the plain recurrence loses its digits, and at
    // zero all of them: every quantile would stop near 1490.27.
    if (term.value().as_float() < std::numeric_limits<double>::min())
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
