// The unit symbols a unit text may name ("m", "kWh" is "k" + "Wh"), with their
// SI scales and exponents, and the one-character SI prefixes. The Celsius and
// degree forms ("°", "°C", "degC", "deg", "rev") are not symbols of this table:
// the reader resolves them itself (units/unit_reader.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "units/unit.h"

namespace ko::units {

struct UnitSymbol {
    std::string_view symbol;                             // UTF-8, compared byte for byte
    double scale;                                        // SI value of one unit
    std::array<std::int8_t, DIMENSION_COUNT> exponents;  // DimensionIndex order
    bool prefixable;  // whether an SI prefix may stand in front of it
};

// The entry whose symbol is exactly `symbol` (case-sensitive), or nullptr.
[[nodiscard]] const UnitSymbol* unit_symbol(std::string_view symbol);

// Every entry of the table (49 of them), in a fixed order.
[[nodiscard]] std::span<const UnitSymbol> unit_symbol_table();

// The factor of an SI prefix character ("k" 1000, "µ" and "μ" and "u" 1e-6), or
// nothing for a character that is not a prefix ("T", "h" and "d" are not).
[[nodiscard]] std::optional<double> si_prefix_factor(char32_t c);

// The unit of a table entry: its integer exponents, its scale, offset 0.
[[nodiscard]] Unit unit_of_symbol(const UnitSymbol& entry);

}  // namespace ko::units
