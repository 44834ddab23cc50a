/*
 * Applies one checked Ratio operation to each dimension exponent in turn, building a fresh array
 * and giving up at the first overflow, so no partly computed result gets out.
 */
#include "units/unit.h"

namespace ko::units {

// A factor of 1/2 turns exponents 1 and -2 into 1/2 and -1; factor 0 makes each 0/1.
std::optional<Dimensions> scale_exponents(const Dimensions& dim, Ratio factor) {
    Dimensions out{};
    for (std::size_t i = 0; i < DIMENSION_COUNT; ++i) {
        const std::optional<Ratio> r = ratio_mul(dim[i], factor);
        if (!r) return std::nullopt;
        out[i] = *r;
    }
    return out;
}

std::optional<Dimensions> add_exponents(const Dimensions& a, const Dimensions& b) {
    Dimensions out{};
    for (std::size_t i = 0; i < DIMENSION_COUNT; ++i) {
        const std::optional<Ratio> r = ratio_add(a[i], b[i]);
        if (!r) return std::nullopt;
        out[i] = *r;
    }
    return out;
}

std::optional<Dimensions> sub_exponents(const Dimensions& a, const Dimensions& b) {
    Dimensions out{};
    for (std::size_t i = 0; i < DIMENSION_COUNT; ++i) {
        const std::optional<Ratio> r = ratio_sub(a[i], b[i]);
        if (!r) return std::nullopt;
        out[i] = *r;
    }
    return out;
}

}  // namespace ko::units
