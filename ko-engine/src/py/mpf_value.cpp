#include "py/mpf_value.h"

#include <cmath>

namespace ko::py {

HookResult mpf_binop(const RuntimeValue&, const RuntimeValue&, std::string_view) {
    return std::nullopt;
}

double mpf_to_f64(const RuntimeValue&) {
    return std::nan("");
}

double mpf_neg_to_f64(const RuntimeValue&) {
    return std::nan("");
}

double mpf_abs_to_f64(const RuntimeValue&) {
    return std::nan("");
}

bool mpf_is_zero(const RuntimeValue&) {
    return false;
}

Ordering compare_mpf(const RuntimeValue&, const RuntimeValue&) {
    return Ordering::Unordered;
}

}  // namespace ko::py
