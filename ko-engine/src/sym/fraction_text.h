// The exact rational a double's own decimal text denotes: 0.1 is 1/10, not
// the binary value of the nearest double.
#pragma once

#include <gmpxx.h>

#include <optional>

namespace ko::sym {

// Nothing for NaN and the infinities.
[[nodiscard]] std::optional<mpq_class> fraction_from_text(double x);

}  // namespace ko::sym
