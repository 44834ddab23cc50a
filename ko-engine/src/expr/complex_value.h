// The values expressions are evaluated with: every intermediate result is
// complex, so a formula whose steps leave the real line (the square root of a
// negative number) still evaluates, and its caller judges the result.
#pragma once

#include <string>
#include <unordered_map>

namespace ko::expr {

// A value with im exactly 0 (either sign) is a real value.
struct ComplexValue {
    double re = 0.0;
    double im = 0.0;
};

// The caller's values of the symbols, by exact name; a symbol's value is real.
// The same type as the engine's map of SI values, so it passes unconverted.
using SymbolValues = std::unordered_map<std::string, double>;

}  // namespace ko::expr
