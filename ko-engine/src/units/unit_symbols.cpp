/*
 * Keeps the unit symbols in one constant table and answers lookups from it, so no state changes at
 * run time. A reader finds an entry by its exact text, asks separately what a leading prefix
 * character is worth, and turns the entry into a Unit. These steps are independent: no function
 * here splits a text such as "kWh", multiplies a prefix in or checks the prefixable flag, so that
 * work falls to the caller. Returned pointers and spans refer to the static table and stay valid
 * for the whole run.
 */
#include "units/unit_symbols.h"

namespace ko::units {

namespace {

// Exponents in DimensionIndex order: mass, length, time, current, temperature,
// amount, luminous intensity, angle. Scales are the exact doubles of the
// shortest decimals written here.
constexpr UnitSymbol SYMBOLS[] = {
    {"%", 0.01, {0, 0, 0, 0, 0, 0, 0, 0}, false},
    {"A", 1, {0, 0, 0, 1, 0, 0, 0, 0}, true},
    {"C", 1, {0, 0, 1, 1, 0, 0, 0, 0}, true},
    {"F", 1, {-1, -2, 4, 2, 0, 0, 0, 0}, true},
    {"H", 1, {1, 2, -2, -2, 0, 0, 0, 0}, true},
    {"J", 1, {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"K", 1, {0, 0, 0, 0, 1, 0, 0, 0}, true},
    {"L", 0.001, {0, 3, 0, 0, 0, 0, 0, 0}, true},
    {"N", 1, {1, 1, -2, 0, 0, 0, 0, 0}, true},
    {"S", 1, {-1, -2, 3, 2, 0, 0, 0, 0}, true},
    {"T", 1, {1, 0, -2, -1, 0, 0, 0, 0}, true},
    {"V", 1, {1, 2, -3, -1, 0, 0, 0, 0}, true},
    {"W", 1, {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"g", 0.001, {1, 0, 0, 0, 0, 0, 0, 0}, true},
    {"h", 3600, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"m", 1, {0, 1, 0, 0, 0, 0, 0, 0}, true},
    {"s", 1, {0, 0, 1, 0, 0, 0, 0, 0}, true},
    {"t", 1000, {1, 0, 0, 0, 0, 0, 0, 0}, false},
    {"kg", 1, {1, 0, 0, 0, 0, 0, 0, 0}, false},
    {"cd", 1, {0, 0, 0, 0, 0, 0, 1, 0}, false},
    {"hr", 3600, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"Pa", 1, {1, -1, -2, 0, 0, 0, 0, 0}, true},
    {"Hz", 1, {0, 0, -1, 0, 0, 0, 0, 0}, true},
    {"\u03A9", 1, {1, 2, -3, -2, 0, 0, 0, 0}, true},  // Greek capital omega
    {"Wb", 1, {1, 2, -2, -1, 0, 0, 0, 0}, true},
    {"eV", 1.602176634e-19, {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"Wh", 3600, {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"Nm", 1, {1, 2, -2, 0, 0, 0, 0, 0}, false},
    {"ft", 0.3048, {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"mi", 1609.344, {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"yd", 0.9144, {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"hp", 745.6998715822702, {1, 2, -3, 0, 0, 0, 0, 0}, false},
    {"yr", 31557600, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"VA", 1, {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"mol", 1, {0, 0, 0, 0, 0, 1, 0, 0}, true},
    {"rad", 1, {0, 0, 0, 0, 0, 0, 0, 1}, true},
    {"min", 60, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"day", 86400, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"atm", 101325, {1, -1, -2, 0, 0, 0, 0, 0}, false},
    {"bar", 100000, {1, -1, -2, 0, 0, 0, 0, 0}, true},
    {"ohm", 1, {1, 2, -3, -2, 0, 0, 0, 0}, true},
    {"mph", 0.44704, {0, 1, -1, 0, 0, 0, 0, 0}, false},
    {"cal", 4.184, {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"Cal", 4184, {1, 2, -2, 0, 0, 0, 0, 0}, false},
    {"rpm", 0.10471975511965977, {0, 0, -1, 0, 0, 0, 0, 1}, false},  // 2π/60
    {"var", 1, {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"VAr", 1, {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"mho", 1, {-1, -2, 3, 2, 0, 0, 0, 0}, false},
    {"mmHg", 133.322387415, {1, -1, -2, 0, 0, 0, 0, 0}, false},
};

}  // namespace

const UnitSymbol* unit_symbol(std::string_view symbol) {
    for (const UnitSymbol& entry : SYMBOLS) {
        // Bytes are compared as they are, so "cal" finds 4.184 and "Cal" finds 4184. No two
        // entries share a symbol, so the order of the table cannot change the result, and an empty
        // text matches nothing.
        if (entry.symbol == symbol) return &entry;
    }
    return nullptr;
}

std::span<const UnitSymbol> unit_symbol_table() {
    return SYMBOLS;
}

// Judges the character alone, without knowing which symbol follows. The caller has to consult
// `prefixable` as well: "k" gives 1000 here, yet "kg" is marked false, so "kkg" must not be
// accepted.
std::optional<double> si_prefix_factor(char32_t c) {
    switch (c) {
        case U'G':
            return 1e9;
        case U'M':
            return 1e6;
        case U'k':
            return 1000.0;
        case U'c':
            return 0.01;
        case U'm':
            return 0.001;
        case U'u':
        case U'\u00B5':  // micro sign
        case U'\u03BC':  // Greek small mu
            return 1e-6;
        case U'n':
            return 1e-9;
        case U'p':
            return 1e-12;
        case U'f':
            return 1e-15;
        default:
            return std::nullopt;
    }
}

Unit unit_of_symbol(const UnitSymbol& entry) {
    Unit unit;
    for (std::size_t i = 0; i < DIMENSION_COUNT; ++i)
        unit.dim[i] = integer_ratio(entry.exponents[i]);
    // The scale is that of the bare symbol. For "kWh" the entry "Wh" gives 3600, and the prefix
    // factor 1000 still has to be multiplied in to reach 3.6e6.
    unit.scale = entry.scale;
    return unit;
}

}  // namespace ko::units
