#include "py/sym_value.h"

namespace ko::py {

HookResult sym_binop(const RuntimeValue&, const RuntimeValue&, std::string_view) {
    return std::nullopt;
}

std::optional<double> sym_to_f64(const RuntimeValue&) {
    return std::nullopt;
}

bool sym_is_zero(const RuntimeValue&) {
    return false;
}

RuntimeResult sym_neg_value(const RuntimeValue&) {
    return unsupported_operand("unary -");
}

bool sym_value_eq(const RuntimeValue&, const RuntimeValue&) {
    return false;
}

}  // namespace ko::py
