/*
 * Exponents are measured first, then applied through ldexp, which changes no mantissa bits while
 * results stay normal. A caller takes k from magnitude_exponent or normalising_exponent, runs its
 * steps on scaled_down inputs and passes the answer through scaled_up with the same k. The
 * weighted mean does all of this internally, because its products need exponents of their own.
 */
#include "procedures/power_of_two_scale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "procedures/val_list.h"
#include "py/list_value.h"
#include "py/value.h"

namespace ie::procedures {

int magnitude_exponent(std::span<const double> values) {
    double largest = 0.0;
    // fmax passes over a NaN, so one among the values does not hide the others.
    for (const double v : values)
        largest = std::fmax(largest, std::fabs(v));
    return largest == 0.0 ? 0 : std::ilogb(largest);
}

std::optional<int> normalising_exponent(std::span<const double> values) {
    const int k = magnitude_exponent(values);
    // DBL_MIN_EXP - 1 is -1022, the exponent of the smallest normal double: with k = 1000, a value
    // of 2^-30 would land on 2^-1030 and lose bits, so nothing is returned.
    for (const double v : values)
        if (v != 0.0 && std::ilogb(v) - k < DBL_MIN_EXP - 1) return std::nullopt;
    return k;
}

int magnitude_exponent(const Val& floats) {
    const std::optional<FloatList> given = FloatList::read(floats);
    return given ? magnitude_exponent(given->values()) : 0;
}

int magnitude_exponent(const Val& floats, std::initializer_list<const Val*> numbers) {
    std::vector<double> values;
    if (const std::optional<FloatList> given = FloatList::read(floats))
        values.assign(given->values().begin(), given->values().end());
    for (const Val* number : numbers) {
        // A Val holding a failure has no value to read.
        if (!*number) continue;
        if (number->value().is(ko::py::Kind::Float)) values.push_back(number->value().as_float());
        if (number->value().is(ko::py::Kind::Int))
            values.push_back(static_cast<double>(number->value().as_int()));
    }
    return magnitude_exponent(values);
}

Val scaled_down(const Val& floats, int k) {
    if (k == 0) return floats;
    const std::optional<FloatList> given = FloatList::read(floats);
    if (!given) return floats;
    std::vector<double> scaled(given->size());
    for (std::size_t i = 0; i < scaled.size(); ++i)
        scaled[i] = std::ldexp((*given)[i], -k);
    return Val(ko::py::new_float_list_value(scaled));
}

Val scaled_up(const Val& v, int k) {
    if (k == 0 || !v) return v;
    if (v.value().is(ko::py::Kind::Float)) return Val(std::ldexp(v.value().as_float(), k));
    if (v.value().is(ko::py::Kind::Int))
        return Val(std::ldexp(static_cast<double>(v.value().as_int()), k));
    return v;
}

Val scaled_weighted_mean(const Val& xs, const Val& ws, const Val& total) {
    const std::optional<FloatList> x = FloatList::read(xs);
    const std::optional<FloatList> w = FloatList::read(ws);
    if (!x || !w || !total) return total;
    const std::size_t n = std::min(x->size(), w->size());
    // Each product as a mantissa product in [1, 4) and its exponent.
    std::vector<double> mantissas(n, 0.0);
    std::vector<int> exponents(n, 0);
    // The lowest int marks that no non-zero product has been seen.
    int k = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < n; ++i) {
        const double xi = (*x)[i];
        const double wi = (*w)[i];
        if (xi == 0.0 || wi == 0.0) continue;
        const int ex = std::ilogb(xi);
        const int ew = std::ilogb(wi);
        // Multiplying 2^600 by 2^600 directly would overflow; here it gives mantissa 1 and
        // exponent 1200.
        mantissas[i] = std::ldexp(xi, -ex) * std::ldexp(wi, -ew);
        exponents[i] = ex + ew;
        k = std::max(k, exponents[i]);
    }
    if (k == std::numeric_limits<int>::min()) k = 0;  // every product is 0
    // No shift is positive, since k is the largest exponent.
    for (std::size_t i = 0; i < n; ++i)
        mantissas[i] = std::ldexp(mantissas[i], exponents[i] - k);
    const double t = total.value().is(ko::py::Kind::Float) ? total.value().as_float() : 0.0;
    // ilogb gives no usable exponent for zero, infinity or NaN; such a total, or an int, is
    // divided by unscaled.
    const int kt = t == 0.0 || !std::isfinite(t) ? 0 : std::ilogb(t);
    const Val mean = sum(Val(ko::py::new_float_list_value(mantissas))) / scaled_up(total, -kt);
    // The quotient carries 2^(kt - k), undone here: k = 1200 and kt = 600 give a factor of 2^600.
    return scaled_up(mean, k - kt);
}

}  // namespace ie::procedures
