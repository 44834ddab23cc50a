// A unit of measure: eight exact dimension exponents, the SI value of one unit
// and an offset. A value x given in the unit is x × scale + offset in SI units.
// The reader of unit texts is units/unit_reader.h.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "units/ratio.h"

namespace ko::units {

// Positions of the exponents in Unit::dim. Angle is a base dimension of its own:
// "rad" has angle exponent 1 and "Hz" none, so "rpm" and "Hz" differ.
enum DimensionIndex : std::size_t {
    MASS,
    LENGTH,
    TIME,
    CURRENT,
    TEMPERATURE,
    AMOUNT,
    LUMINOUS_INTENSITY,
    ANGLE,
};
inline constexpr std::size_t DIMENSION_COUNT = 8;

using Dimensions = std::array<Ratio, DIMENSION_COUNT>;

struct Unit {
    Dimensions dim{};     // exponents in DimensionIndex order
    double scale = 1.0;   // SI value of one unit: 0.001 for "g", 3600 for "h"
    double offset = 0.0;  // 273.15 for the Celsius forms, 0 for every other unit
};

// Every exponent of `dim` times `factor` (numerators by its numerator,
// denominators by its denominator, reduced); nothing when a product overflows.
[[nodiscard]] std::optional<Dimensions> scale_exponents(const Dimensions& dim, Ratio factor);

// dim(a) + dim(b) and dim(a) - dim(b), exponent by exponent; nothing on overflow.
[[nodiscard]] std::optional<Dimensions> add_exponents(const Dimensions& a, const Dimensions& b);
[[nodiscard]] std::optional<Dimensions> sub_exponents(const Dimensions& a, const Dimensions& b);

}  // namespace ko::units
